// The game editor's buttons on a game in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/windows/editor_model.h"
#include "game/game.h"
#include "persist/high_scores.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "items/item.h"
#include "world/level_monsters.h"
#include "world/level_piles.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a new game seeded with 7, begun in a fresh temporary directory, with twenty OK
// answers queued for refusal boxes.
class Editor : public testing::Test {
protected:
    TScriptedFrontend frontend;
    // Members are built in the order they are declared, so frontend already exists when game is
    // constructed with a reference to it.
    TGame game{frontend, SeededRandom(7)};
    fs::path dir;

    void SetUp() override
    {
        // Removed before it is created, so files from an earlier run that was stopped cannot
        // change what this run sees.
        dir = fs::temp_directory_path() / ("vestmoor-editor-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The file store is set before the game begins, so the high-score file and other writes go
        // to the temporary directory.
        game.files = TFileStore(dir.string());
        game.ResetToTitle();
        game.BeginGame(false);
        game.world.cheater = 1;
        // Refusals are told in message boxes with an OK button.
        frontend.answers.assign(20, mrOk);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The refusals asked so far.
    std::size_t Refusals() const { return frontend.boxes.size(); }
};

// CloseCaption may be any of the seven captions; the test accepts whichever one comes back.
TEST_F(Editor, ListsAndFieldsFollowTheGame)
{
    TEditorModel model(game);
    const std::vector<std::string> captions = {"Marvellous!", "Great!", "Nice!", "OK", "Lovely!",
                                               "Outstanding!", "Good!"};
    EXPECT_NE(std::find(captions.begin(), captions.end(), model.CloseCaption()), captions.end());
    EXPECT_EQ(model.QuestTitles().size(), 2u);
    auto levels = TEditorModel::LevelNames();
    ASSERT_EQ(levels.size(), 100u);
    EXPECT_EQ(levels[0], "Helia village");
    EXPECT_EQ(levels[3], "ruins of Vestmoor");
    EXPECT_EQ(levels[12], "very strange place");
    EXPECT_EQ(levels[17], "dwarftown");
    EXPECT_EQ(levels[24], "chaos plane");
    EXPECT_EQ(levels[99], "99 lvl of dungeon");
    EXPECT_EQ(TEditorModel::PointNames(), (std::vector<std::string>{"HP / MaxHP", "MP / MaxMP"}));
    EXPECT_EQ(model.ColumnText(), std::to_string(game.world.pc.column));
    EXPECT_EQ(model.OtherText(0), std::to_string(game.world.pc.ActionDelay()));
}

// The name is cut to twenty characters: "A name far longer th" is exactly twenty. Indices 3, 2 and
// 1 map to troll, mindcrafter and female.
TEST_F(Editor, EverySetButtonChangesTheGame)
{
    TEditorModel model(game);
    TPC& pc = game.world.pc;
    EXPECT_TRUE(model.SetQuestStatus(1, "2"));
    EXPECT_EQ(game.world.quests[1].status, 2);
    EXPECT_TRUE(model.Teleport("10", "5"));
    EXPECT_EQ(pc.column, 10);
    EXPECT_EQ(pc.row, 5);
    EXPECT_TRUE(model.SetCommon("A name far longer than twenty", 3, 2, 1));
    EXPECT_EQ(pc.Name(), "A name far longer th");
    EXPECT_EQ(pc.race, rcTroll);
    EXPECT_EQ(pc.pcClass, clMindcrafter);
    EXPECT_EQ(pc.sex, sxFemale);
    EXPECT_TRUE(model.SetAttribute(2, "77"));
    EXPECT_EQ(pc.Intelligence(), 77);
    // Setting the points of list entry 1 writes the mind points and their maximum together, so
    // both read 55.
    EXPECT_TRUE(model.SetPoints(1, "55"));
    EXPECT_EQ(pc.Quality(qlMindPoints), 55);
    EXPECT_EQ(pc.Quality(qlMaxMindPoints), 55);
    EXPECT_TRUE(model.SetSkill(3, "61"));
    EXPECT_EQ(pc.Quality(qlMindcraft), 61);
    // Entry 0 of "other" writes baseActionDelay and entry 1 writes gold, matching OtherText(0)
    // reading the action delay.
    EXPECT_TRUE(model.SetOther(0, "800"));
    EXPECT_EQ(pc.baseActionDelay, 800);
    EXPECT_TRUE(model.SetOther(1, "12345"));
    EXPECT_EQ(pc.gold, 12345);
    EXPECT_EQ(Refusals(), 0u);

    // A field without a number takes the button's fallback.
    EXPECT_TRUE(model.SetAttribute(0, "strong"));
    // "strong" holds no number, so strength takes the attribute fallback of 1. The empty and "x"
    // teleport fields fall back without moving the character from 10,5, and empty gold falls back
    // to 0.
    EXPECT_EQ(pc.Strength(), 1);
    EXPECT_TRUE(model.Teleport("", "x"));
    EXPECT_EQ(pc.column, 10);
    EXPECT_EQ(pc.row, 5);
    EXPECT_TRUE(model.SetOther(1, ""));
    EXPECT_EQ(pc.gold, 0);
}

// The edges of the fields: every one-digit quest status (past 3 the quest is put aside, and a
// saved game holding one shows it and can set it again), mind points down to 0, hit points
// down to 1.
TEST_F(Editor, QuestStatusTakesEveryDigitAndMindPointsTakeZero)
{
    // Each status is set and read back through QuestStatusText, so the text and the stored byte
    // agree for every digit tried.
    TEditorModel model(game);
    TPC& pc = game.world.pc;
    for (const char* status : {"0", "3", "4", "5", "9"}) {
        EXPECT_TRUE(model.SetQuestStatus(0, status)) << status;
        EXPECT_EQ(model.QuestStatusText(0), status);
        EXPECT_EQ(game.world.quests[0].status, std::stoi(status));
    }
    game.world.quests[1].status = 5;  // as a saved game may hold it
    EXPECT_EQ(model.QuestStatusText(1), "5");
    EXPECT_TRUE(model.SetQuestStatus(1, "5"));
    EXPECT_EQ(game.world.quests[1].status, 5);

    // Mind points accept 0, but hit points refuse 0 in the next test, so 1 is the lowest hit-point
    // value.
    EXPECT_TRUE(model.SetPoints(1, "0"));
    EXPECT_EQ(pc.Quality(qlMindPoints), 0);
    EXPECT_EQ(pc.Quality(qlMaxMindPoints), 0);
    EXPECT_EQ(model.PointsText(1), "0");
    EXPECT_TRUE(model.SetPoints(0, "1"));
    EXPECT_EQ(pc.Quality(qlHitPoints), 1);
    EXPECT_EQ(pc.Quality(qlMaxHitPoints), 1);
    EXPECT_EQ(Refusals(), 0u);
}

TEST_F(Editor, NumbersOutsideAFieldsRangeAreRefusedAndChangeNothing)
{
    TEditorModel model(game);
    // Copies are taken before any attempt, so the comparisons at the end prove that none of the
    // refused calls changed anything.
    const TPC before = game.world.pc;
    const TQuests quests = game.world.quests;
    struct TCase {
        const char* what;
        // The lambdas capture nothing, so each converts to this plain function pointer.
        bool (*set)(TEditorModel&);
    };
    const TCase cases[] = {
        {"quest status 10", [](TEditorModel& m) { return m.SetQuestStatus(0, "10"); }},
        {"quest status -1", [](TEditorModel& m) { return m.SetQuestStatus(0, "-1"); }},
        {"quest status 256 (a byte would wrap to 0)", [](TEditorModel& m) { return m.SetQuestStatus(0, "256"); }},
        {"column 80", [](TEditorModel& m) { return m.Teleport("80", "5"); }},
        {"column 256 (a byte would wrap to 0)", [](TEditorModel& m) { return m.Teleport("256", "5"); }},
        {"row -1", [](TEditorModel& m) { return m.Teleport("5", "-1"); }},
        {"row 23, a status row", [](TEditorModel& m) { return m.Teleport("5", "23"); }},
        {"attribute 1000", [](TEditorModel& m) { return m.SetAttribute(0, "1000"); }},
        {"hit points 0", [](TEditorModel& m) { return m.SetPoints(0, "0"); }},
        {"mind points -1", [](TEditorModel& m) { return m.SetPoints(1, "-1"); }},
        {"skill -1", [](TEditorModel& m) { return m.SetSkill(0, "-1"); }},
        {"speed 0", [](TEditorModel& m) { return m.SetOther(0, "0"); }},
        {"speed without a number (fallback 0)", [](TEditorModel& m) { return m.SetOther(0, "fast"); }},
        {"gold beyond 32 bits", [](TEditorModel& m) { return m.SetOther(1, "99999999999999999999"); }},
    };
    for (const TCase& c : cases) {
        std::size_t asked = Refusals();
        EXPECT_FALSE(c.set(model)) << c.what;
        // ASSERT stops the test when no box was added, so boxes.back() below never reads an empty
        // list or an older box.
        ASSERT_EQ(Refusals(), asked + 1) << c.what;
        EXPECT_NE(frontend.boxes.back().text.find("must be a whole number from"), std::string::npos);
    }
    // List indices outside their lists are no values at all: nothing happens, nothing is asked.
    std::size_t asked = Refusals();
    // There are only two quests (indices 0 and 1). Race index 4, attribute index 4, skill index -1
    // and level 100 also lie outside their lists, so each call returns false without asking
    // anything.
    EXPECT_FALSE(model.SetQuestStatus(2, "1"));
    EXPECT_FALSE(model.SetCommon("x", 4, 0, 0));
    EXPECT_FALSE(model.SetAttribute(4, "1"));
    EXPECT_FALSE(model.SetSkill(-1, "1"));
    EXPECT_FALSE(model.Jump(100));
    EXPECT_EQ(Refusals(), asked);
    EXPECT_EQ(game.world.pc.Name(), before.Name());
    EXPECT_EQ(game.world.pc.qualities, before.qualities);
    EXPECT_EQ(game.world.pc.column, before.column);
    EXPECT_EQ(game.world.pc.gold, before.gold);
    EXPECT_EQ(game.world.quests[0].status, quests[0].status);
}

// Default item fields make the named ethernium longsword. A second Generate stacks its item in
// slot 1 of the same pile at the character's feet.
TEST_F(Editor, GenerateMakesTheItemAtTheCharactersFeet)
{
    TEditorModel model(game);
    const TPC& pc = game.world.pc;
    ASSERT_TRUE(model.Generate(TItemFields{}));
    TItem item = PileSlot(game.world.CurrentLevel(), pc.column, pc.row, 0);
    EXPECT_EQ(item.name, "Kinslayer");
    EXPECT_EQ(ItemText(item), "ethernium \"Kinslayer\" longsword (+19,2d21+79)");
    EXPECT_EQ(item.material, moEthernium);
    EXPECT_EQ(item.value, 19);
    EXPECT_EQ(item.Mod2, 79);
    EXPECT_EQ(item.Dice1, 2);
    EXPECT_EQ(item.Dice2, 21);
    EXPECT_EQ(game.currentMessage, "Something is lying at your feet.");

    // Sort "2" is a potion; no name leaves the item unnamed, and count "3" gives a stack of three.
    TItemFields unnamed;
    unnamed.name.clear();
    unnamed.sort = "2";
    unnamed.type = "0";
    unnamed.count = "3";
    ASSERT_TRUE(model.Generate(unnamed));
    item = PileSlot(game.world.CurrentLevel(), pc.column, pc.row, 1);
    EXPECT_EQ(item.named, 0);
    EXPECT_EQ(item.sort, isPotion);
    EXPECT_EQ(ItemCount(item), 3);

    // A sort, material, count or type outside its table is refused, never stored.
    for (auto [field, text] : std::vector<std::pair<std::string TItemFields::*, const char*>>{
             {&TItemFields::sort, "5"}, {&TItemFields::material, "9"}, {&TItemFields::count, "300"},
             {&TItemFields::type, "40"}}) {
        TItemFields bad;
        bad.*field = text;
        EXPECT_FALSE(model.Generate(bad)) << text;
    }
    EXPECT_EQ(Refusals(), 4u);
    EXPECT_FALSE(PileSlot(game.world.CurrentLevel(), pc.column, pc.row, 2).present);
}

TEST_F(Editor, OpenMapMakesEveryCellKnown)
{
    TEditorModel model(game);
    // Every cell of the MapColumns by MapRows grid must become known, not only those near the
    // character.
    model.OpenMap();
    const TLevel& level = game.world.CurrentLevel();
    for (int x = 0; x < MapColumns; ++x)
        for (int y = 0; y < MapRows; ++y)
            ASSERT_EQ(level.Tile(x, y).Known, 1) << x << "," << y;
}

TEST_F(Editor, KillAllKillsEveryLivingMonsterOfTheLevel)
{
    TEditorModel model(game);
    TLevel& level = game.world.CurrentLevel();
    // Seed 7 puts more than one live monster on the starting level; without that, the check after
    // KillAll would prove nothing.
    ASSERT_GT(LiveMonsterCount(level), 1);
    model.KillAll();
    EXPECT_EQ(LiveMonsterCount(level), 0);

    // Without monsters: nothing but the compaction.
    const int experience = game.world.pc.experience;
    model.KillAll();
    EXPECT_EQ(game.world.pc.experience, experience);
}

TEST_F(Editor, JumpPutsTheCharacterOnTheLevel)
{
    TEditorModel model(game);
    // Jumping to level 5 builds it when needed, so Built reads 1. Jumping back to the village sets
    // the character at column 78, row 21.
    ASSERT_TRUE(model.Jump(5));
    EXPECT_EQ(game.world.dungeon.CurrentLevel, 5);
    EXPECT_EQ(game.world.CurrentLevel().Built, 1);
    ASSERT_TRUE(model.Jump(0));
    EXPECT_EQ(game.world.pc.column, 78);
    EXPECT_EQ(game.world.pc.row, 21);
}

TEST_F(Editor, HaraKiriRecordsTheCheatersScoreAndShowsTheDeathScreen)
{
    TEditorModel model(game);
    game.world.pc.SetName("Zed");
    game.world.pc.sex = sxFemale;
    game.world.pc.experience = 5000;
    // Hara-kiri records a score of 0 despite the 5000 experience, marks the first line as a
    // cheater's, writes the high-score file into the test directory and disables saving.
    model.HaraKiri();
    EXPECT_TRUE(model.CloseRequested());
    EXPECT_EQ(game.mode, gmDead);
    ASSERT_GE(game.hiTable.count, 1);
    // newIndex is the slot of the new entry; it is checked to be non-negative before it indexes
    // the tables.
    const int i = game.hiTable.newIndex;
    ASSERT_GE(i, 0);
    EXPECT_EQ(game.hiTable.scores[i], 0);
    // rfind with position 0 returns 0 only when the line starts with the text.
    EXPECT_EQ(game.hiTable.firstLines[i].rfind("Zed, the CHEATER.", 0), 0u) << game.hiTable.firstLines[i];
    EXPECT_EQ(game.hiTable.secondLines[i], "She was killed by fallen star in the Helia village.");
    EXPECT_TRUE(fs::exists(dir / HighScoreFileName));
    EXPECT_FALSE(game.menu.Enabled(TMenuEntry::SaveGame1));
}

// Every front end presses the editor's buttons through one dispatcher: each button reads the
// controls of its own group, and a name that is no operation does nothing.
TEST_F(Editor, ButtonsReadTheirOwnGroupsControls)
{
    // Each case gives a button name, the operation the dispatcher must report, and the controls
    // that button may read.
    const struct {
        const char* button;
        TEditorButton pressed;
        std::vector<std::string> reads;
    } cases[] = {
        {"Button2", ebSetQuest, {"ComboBox1", "Edit1"}},
        {"Button3", ebTeleport, {"Edit2", "Edit3"}},
        {"Button4", ebJump, {"ComboBox2"}},
        {"Button9", ebSetCommon, {"Edit4", "ComboBox3", "ComboBox4", "ComboBox5"}},
        {"Button5", ebSetAttribute, {"ComboBox6", "Edit5"}},
        {"Button6", ebSetPoints, {"ComboBox7", "Edit6"}},
        {"Button7", ebSetSkill, {"ComboBox8", "Edit7"}},
        {"Button8", ebSetOther, {"ComboBox9", "Edit8"}},
        {"Button10", ebGenerate, {"Edit18", "Edit9", "Edit11", "Edit13", "Edit15", "Edit17", "Edit10",
                                  "Edit12", "Edit14", "Edit16"}},
        {"Button11", ebOpenMap, {}},
        {"Button12", ebKillAll, {}},
    };
    // A new model for every case, so each press starts from its own model.
    for (const auto& c : cases) {
        TEditorModel model(game);
        std::vector<std::string> read;
        // Values the game takes: the current level, the character's own name and race, zeros.
        const TEditorControls controls{
            [&](std::string_view list) {
                read.emplace_back(list);
                // ComboBox2 answers with the list's starting entry, so Jump gets a value it
                // accepts.
                return list == "ComboBox2" ? model.JumpListStart() : 0;
            },
            [&](std::string_view edit) {
                read.emplace_back(edit);
                // Edit4 gets the character's own name, so the common Set sees a valid name; every
                // other field reads "0".
                return edit == "Edit4" ? model.NameText() : std::string("0");
            }};
        const auto pressed = PressEditorButton(model, c.button, controls);
        ASSERT_TRUE(pressed.has_value()) << c.button;
        EXPECT_EQ(*pressed, c.pressed) << c.button;
        // The order of reading is the compiler's (a call's arguments); what is read is not.
        std::vector<std::string> expected = c.reads;
        // Both lists are sorted, so only which controls were read is compared, not the order in
        // which they were read.
        std::sort(read.begin(), read.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(read, expected) << c.button;
    }

    TEditorModel model(game);
    // Index 1 of ComboBox9 selects gold, and every field reads "1234", so Button8 must store 1234
    // as gold.
    const TEditorControls gold{[](std::string_view list) { return list == "ComboBox9" ? 1 : 0; },
                               [](std::string_view) { return std::string("1234"); }};
    ASSERT_EQ(PressEditorButton(model, "Button8", gold), ebSetOther);
    EXPECT_EQ(game.world.pc.gold, 1234);
    // Button1, Button14, an empty name and a combo box name are no operations: the dispatcher
    // returns no value.
    for (const char* other : {"Button1", "Button14", "", "ComboBox1"})
        EXPECT_FALSE(PressEditorButton(model, other, gold).has_value()) << other;
}

} // namespace
