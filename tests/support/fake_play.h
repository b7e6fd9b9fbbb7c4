// A TPlay built from fakes: its own world, a random source the test chooses, and sinks that
// record the messages, the songs and the questions, so a rule of play is tested without a game.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "scripted_random.h"
#include "world/world.h"

class TRecordingSinks : public TMessageSink, public TMusicSink, public TNotices, public TNoMapDrawing {
public:
    void AddMessage(const std::string& text) override { messages.push_back(text); }
    void PlayMusic(std::string_view fileName, bool) override { songs.emplace_back(fileName); }
    void PlayLevelMusic() override { songs.emplace_back("level"); }
    int ShowMsgBox(const std::string& text, const std::string&, int) override
    {
        questions.push_back(text);
        if (answers.empty())
            return mrOk;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    void RedrawFloor(int x, int y) override { redrawn.push_back({x, y}); }
    void DrawStatus() override { ++statusDraws; }

    struct TCell {
        int x, y;
    };
    std::vector<std::string> messages;
    std::vector<std::string> songs;
    std::vector<std::string> questions;
    std::deque<int> answers;
    std::vector<std::string> errors;
    std::vector<TCell> redrawn;
    int statusDraws = 0;
};

// Draws from a seeded source until the test scripts exact values.
class TSwitchableRandom : public TRandom {
public:
    explicit TSwitchableRandom(unsigned seed) : seeded(seed) {}
    int Random(int n) override { return scripting ? script.Random(n) : seeded.Random(n); }
    TSeededRandom seeded;
    TScriptedRandom script;
    bool scripting = false;
};

struct TFakePlay {
    explicit TFakePlay(unsigned seed = 12345) : random(seed) {}
    TWorld world;
    TSwitchableRandom random;
    TRecordingSinks sinks;
    TPlay play{world, random, sinks, sinks, sinks, sinks};

    // From now on every draw takes the next of these values (and fails loudly past them).
    TScriptedRandom& Script(std::initializer_list<int> values)
    {
        random.script.values = values;
        random.scripting = true;
        return random.script;
    }
};
