// The window tables every front end builds its windows from: the message box's kinds, the
// editor's fields, the Mindcraft window's power buttons and its Check All box, the Settings
// window's limits, and the screenshot names a front end hands on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/screenshot.h"
#include "game/windows/editor_model.h"
#include "game/windows/message_box.h"
#include "game/windows/mindcraft.h"
#include "game/windows/options.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

TEST(MessageBoxTable, EachKindShowsItsButtonsFocusAndEscape)
{
    struct TCase {
        int kind;
        std::vector<std::string> buttons;  // left to right: name, caption
        const char* focus;
        TMsgResult escape;
    };
    const TCase cases[] = {
        {mbOk, {"Button1 OK"}, "Button1", mrOk},
        {mbYesNo, {"Button2 Yes", "Button3 No"}, "Button2", mrNo},
        {mbYesNoSwap, {"Button4 Swap", "Button2 Yes", "Button3 No"}, "Button2", mrNo},
        {7, {"Button1 OK"}, "Button1", mrOk},  // an unknown kind asks nothing
    };
    for (const TCase& c : cases) {
        const TMessageBoxKind& box = MessageBoxKind(c.kind);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < box.count; ++i)
            shown.push_back(std::string(box.buttons[i].name) + " " + box.buttons[i].text);
        EXPECT_EQ(shown, c.buttons) << c.kind;
        ASSERT_LT(box.focus, box.count) << c.kind;
        ASSERT_LT(box.escape, box.count) << c.kind;
        EXPECT_STREQ(box.buttons[box.focus].name, c.focus) << c.kind;
        EXPECT_EQ(MessageBoxEscapeResult(c.kind), c.escape) << c.kind;
    }
    // Every button answers the result its caption names, in every kind.
    for (int kind : {mbOk, mbYesNo, mbYesNoSwap}) {
        const TMessageBoxKind& box = MessageBoxKind(kind);
        for (std::size_t i = 0; i < box.count; ++i) {
            const std::string text = box.buttons[i].text;
            const TMsgResult expected = text == "OK" ? mrOk : text == "Yes" ? mrYes : text == "No" ? mrNo : mrSwap;
            EXPECT_EQ(box.buttons[i].result, expected) << kind << " " << text;
        }
    }
    EXPECT_EQ(MessageBoxCloseResult, mrOk);
}

TEST(EditorTable, FieldsHaveDistinctNamesAndLimitsThatHoldTheirValues)
{
    const TEditorEdit edits[] = {EditorEdits::QuestStatus, EditorEdits::Column, EditorEdits::Row,
                                 EditorEdits::Name, EditorEdits::Attribute, EditorEdits::Points,
                                 EditorEdits::Skill, EditorEdits::Other, EditorEdits::ItemName};
    std::set<std::string> names;
    for (const TEditorEdit& e : edits)
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
    for (const TEditorItemField& f : EditorItemFields)
        EXPECT_TRUE(names.insert(f.edit.name).second) << f.edit.name;
    EXPECT_EQ(names.size(), 18u);  // Edit1 .. Edit18

    // The largest values the fields must take: quest status 0..2, a column 0..79, a row
    // 0..24, an attribute or points up to 255, the character's name up to 20 characters.
    EXPECT_EQ(EditorEdits::QuestStatus.maxLength, 1);
    EXPECT_EQ(EditorEdits::Column.maxLength, 2);
    EXPECT_EQ(EditorEdits::Row.maxLength, 2);
    EXPECT_EQ(EditorEdits::Attribute.maxLength, 3);
    EXPECT_EQ(EditorEdits::Points.maxLength, 3);
    EXPECT_EQ(EditorEdits::Name.maxLength, 20);
    EXPECT_EQ(EditorEdits::Skill.maxLength, 0);
    EXPECT_EQ(EditorEdits::Other.maxLength, 0);

    // The item maker's fields in layout order, each long enough for its first value.
    const TItemFields initial;
    const char* order[] = {"Edit9", "Edit11", "Edit13", "Edit15", "Edit17", "Edit10", "Edit12", "Edit14", "Edit16"};
    const int lengths[] = {1, 1, 1, 2, 3, 3, 3, 1, 2};
    for (std::size_t i = 0; i < EditorItemFields.size(); ++i) {
        const TEditorItemField& f = EditorItemFields[i];
        EXPECT_STREQ(f.edit.name, order[i]);
        EXPECT_EQ(f.edit.maxLength, lengths[i]) << f.edit.name;
        EXPECT_LE(static_cast<int>((initial.*f.text).size()), f.edit.maxLength) << f.edit.name;
    }
    EXPECT_LE(static_cast<int>(initial.name.size()), EditorEdits::ItemName.maxLength);
}

TEST(EditorTable, ListsRefreshTheirGroupAndTheJumpListCoversEveryLevel)
{
    EXPECT_EQ(TEditorModel::LevelNames().size(), static_cast<std::size_t>(LevelCount));
    EXPECT_EQ(TEditorModel::RefreshedFieldsOfList(elQuests), unsigned(efQuestStatus));
    EXPECT_EQ(TEditorModel::RefreshedFieldsOfList(elAttributes), unsigned(efAttribute | efPoints));
    EXPECT_EQ(TEditorModel::RefreshedFieldsOfList(elPointKinds), unsigned(efAttribute | efPoints));
    EXPECT_EQ(TEditorModel::RefreshedFieldsOfList(elSkills), unsigned(efSkill));
    EXPECT_EQ(TEditorModel::RefreshedFieldsOfList(elOthers), unsigned(efOther));
    // Jump, Kill'em All and Generate leave every field as typed.
    for (TEditorButton b : {ebJump, ebSetCommon, ebGenerate, ebOpenMap, ebKillAll, ebHaraKiri})
        EXPECT_EQ(TEditorModel::RefreshedFields(b), unsigned(efNone)) << b;

    TScriptedFrontend frontend;
    TGame game(frontend, SeededRandom(3));
    TEditorModel model(game);
    game.world.dungeon.CurrentLevel = 42;
    EXPECT_EQ(model.JumpListStart(), 42);
    game.world.dungeon.CurrentLevel = LevelCount;  // not a level of the list
    EXPECT_EQ(model.JumpListStart(), 0);
}

TEST(MindcraftTable, PowerButtonsInTheirOrder)
{
    const char* names[] = {"Button1", "Button2", "Button3", "Button4"};
    const TPower powers[] = {pwMindBlast, pwSlowFiend, pwWillBash, pwCalmBeast};
    for (std::size_t i = 0; i < MindcraftPowerButtons.size(); ++i) {
        EXPECT_STREQ(MindcraftPowerButtons[i].name, names[i]);
        EXPECT_EQ(MindcraftPowerButtons[i].power, powers[i]) << names[i];
    }
}

TEST(MindcraftTable, CheckAllKeepsItsOwnState)
{
    TScriptedFrontend frontend;
    TGame game(frontend, SeededRandom(5));
    game.mode = gmPlaying;
    TPC& pc = game.world.pc;
    pc.pcClass = clMindcrafter;
    pc.SetQuality(qlMindcraft, 200);
    pc.SetPosition(40, 12);
    for (int x : {41, 42, 43}) {
        TMonster m;
        m.alive = 1;
        m.column = static_cast<std::uint8_t>(x);
        m.row = 12;
        m.hitPoints = 10;
        game.world.CurrentLevel().Monsters.push_back(m);
    }
    TMindcraftModel model(game);
    ASSERT_EQ(model.Entries().size(), 3u);
    EXPECT_EQ(model.CastTime(), "");  // until the list is first ticked

    // Every entry ticked by hand: the box stays clear, and its click ticks them all again.
    for (int i = 0; i < 3; ++i)
        model.Tick(i, true);
    EXPECT_FALSE(model.CheckAllTicked());
    model.CheckAll(true);
    EXPECT_TRUE(model.CheckAllTicked());
    EXPECT_EQ(model.TickedEntries(), (std::vector<int>{0, 1, 2}));
    // One cleared by hand: the box stays ticked; its next click clears every entry.
    model.Tick(1, false);
    EXPECT_TRUE(model.CheckAllTicked());
    EXPECT_EQ(model.TickedEntries(), (std::vector<int>{0, 2}));
    EXPECT_EQ(model.CastTime(), model.CastTime(2));
    model.CheckAll(false);
    EXPECT_TRUE(model.TickedEntries().empty());
    model.Tick(7, true);  // not an entry
    model.Tick(-1, true);
    EXPECT_TRUE(model.TickedEntries().empty());
}

TEST(SettingsTable, AStoredScreenshotFormatOutsideTheFormatsIsBroughtIn)
{
    TScriptedFrontend frontend;
    TGame game(frontend, SeededRandom(1));
    TOptionsModel model(game);
    const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {7, 3}, {-2, 0}};
    for (auto [stored, shown] : cases) {
        game.screenshotFormat = stored;
        EXPECT_EQ(model.ScreenshotFormat(), shown) << stored;
    }
    TOptionsChoice choice;
    choice.screenshotFormat = -1;  // a window with no format button chosen
    model.Apply(choice);
    EXPECT_EQ(game.screenshotFormat, 0);
    EXPECT_EQ(static_cast<int>(SettingsTexts::ScreenshotFormats.size()), ScreenshotFormatCount);
}

TEST(ScreenshotNames, OnlyTheGamesOwnNamesAreScreenshots)
{
    EXPECT_TRUE(IsScreenshotName(ScreenshotName(0, true)));
    EXPECT_TRUE(IsScreenshotName(ScreenshotName(99999, false)));
    EXPECT_TRUE(IsScreenshotPicture(ScreenshotName(12, true)));
    EXPECT_FALSE(IsScreenshotPicture(ScreenshotName(12, false)));
    for (const char* name : {"scr1.bmp", "scr000001.bmp", "scr00001.png", "scr0000a.txt", "xscr00001.bmp",
                             "savegame.dat", "scr00001.bmp.part", "scr-0001.txt"})
        EXPECT_FALSE(IsScreenshotName(name)) << name;
}

} // namespace
