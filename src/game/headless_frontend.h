// The frontend of programs without a window (tools, benchmarks, the end-to-end tests' helpers):
// every question is answered OK, and what a box would show goes to standard error.
#pragma once

#include <iostream>
#include <string>

#include "game/frontend.h"

class THeadlessFrontend : public TFrontend {
public:
    int ShowMsgBox(const std::string& text, const std::string&, int) override
    {
        std::cerr << text << "\n";
        return mrOk;
    }
    void ReportError(const std::string& text) override { std::cerr << text << "\n"; }
};
