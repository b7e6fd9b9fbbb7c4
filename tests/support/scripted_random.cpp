// The scripted random source: each draw checks its value against the range asked for.
#include "scripted_random.h"

#include <gtest/gtest.h>

int TScriptedRandom::Random(int n)
{
    if (n <= 0)
        return 0;
    ++draws;
    if (values.empty()) {
        ADD_FAILURE() << "random script ran dry at draw " << draws << " (Random(" << n << "))";
        return 0;
    }
    int v = values.front();
    values.pop_front();
    if (v < 0 || v >= n) {
        ADD_FAILURE() << "scripted value " << v << " out of range for Random(" << n << ") at draw "
                      << draws;
        return 0;
    }
    return v;
}
