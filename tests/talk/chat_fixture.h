// A chat on a small level: the character "Hero", creatures placed by the test, the message
// and map sinks recorded, message boxes answered by a scripted frontend, and the chances
// taken from a script (then, where a test allows, from a seeded source).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/monster.h"
#include "scripted_frontend.h"
#include "talk/chat.h"
#include "world/world.h"

// Draws the script first; past its end, fails the test when strict, else draws seeded values.
class TChatRandom : public TRandom {
public:
    int Random(int n) override
    {
        if (n <= 0)
            return 0;
        ++draws;
        if (script.empty()) {
            if (strict)
                ADD_FAILURE() << "random script ran dry at draw " << draws << " (Random(" << n << "))";
            return m_rest.Random(n);
        }
        const int v = script.front();
        script.pop_front();
        if (v < 0 || v >= n)
            ADD_FAILURE() << "scripted value " << v << " out of range for Random(" << n << ")";
        return v >= 0 && v < n ? v : 0;
    }
    std::deque<int> script;
    bool strict = true;
    int draws = 0;

private:
    TSeededRandom m_rest{99};
};

struct TRecordedSinks : TMessageSink, TMusicSink, TMapSink {
    std::vector<std::string> messages;
    int statusDraws = 0;
    void AddMessage(const std::string& text) override { messages.push_back(text); }
    void PlayMusic(std::string_view, bool) override {}
    void PlayLevelMusic() override {}
    void DrawMonster(const TMonster&, bool) override {}
    void DrawCell(int, int) override {}
    void RedrawFloor(int, int) override {}
    void DrawCharacter() override {}
    void DrawMap() override {}
    void DrawStatus() override { ++statusDraws; }
};

// The users as the game lists them: every living monster of the level, named or called by
// its kind, with its attitude.
inline std::vector<std::string> LevelUsers(const TLevel& level)
{
    std::vector<std::string> users;
    for (std::size_t slot = 0; slot < level.Monsters.size(); ++slot) {
        const TMonster& m = level.Monsters[slot];
        if (!m.alive)
            continue;
        std::string name = m.named ? m.name
                                   : std::string(m.sex == MonsterFemale ? "female " : "") +
                                         MonsterKindName(m.kind);
        users.push_back(std::to_string(slot) + "$" + name + " (" + AttitudeWord(m.attitude) + ")");
    }
    return users;
}

struct TChatFixture {
    TWorld world;
    TChatRandom random;
    TRecordedSinks sinks;
    TScriptedFrontend frontend;
    TPlay play{world, random, sinks, sinks, sinks, frontend};
    TChatModel chat{play, [this] { return LevelUsers(world.CurrentLevel()); }};

    TChatFixture()
    {
        world.pc.SetName("Hero");
        world.pc.SetMaxPoints(0, 20);
        world.pc.SetPoints(0, 20);
        world.pc.SetPosition(10, 10);
    }

    TMonster& AddMonster(int kind, int attitude, const std::string& name = "", int level = 1,
                         int mode = mmStay)
    {
        TMonster m;
        m.alive = 1;
        m.kind = static_cast<std::uint8_t>(kind);
        m.attitude = static_cast<std::uint8_t>(attitude);
        m.movementMode = static_cast<std::uint8_t>(mode);
        m.level = level;
        m.sex = MonsterMale;
        m.named = name.empty() ? 0 : 1;
        m.name = name;
        m.column = static_cast<std::uint8_t>(12 + world.CurrentLevel().Monsters.size());
        m.row = 10;
        world.CurrentLevel().Monsters.push_back(m);
        return world.CurrentLevel().Monsters.back();
    }

    // The conversation after the character's own line, which the test does not repeat.
    std::vector<std::string> Replies() const
    {
        std::vector<std::string> lines(chat.Lines().begin(), chat.Lines().end());
        if (!lines.empty() && lines.front().rfind("Hero->", 0) == 0)
            lines.erase(lines.begin());
        return lines;
    }
};
