// The game's modal windows as HTML dialogs, each on its core model: the dialog shows what the
// model says, and every control calls the model, as the desktop's windows do. Each Run...Window
// is an event loop that returns when its dialog closes. Control names follow the desktop's
// windows (Button1, ComboBox1, ...), so the page's tests find the same controls.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/byte_io.h"
#include "creatures/character_creation.h"
#include "creatures/pc.h"
#include "game/windows/editor_model.h"
#include "game/windows/inventory_model.h"
#include "game/windows/mindcraft.h"
#include "game/windows/options.h"
#include "game/windows/pick_up_model.h"
#include "game/soundtrack.h"
#include "game/windows/window_texts.h"
#include "talk/chat.h"
#include "talk/gift.h"
#include "web/web_frontend.h"
#include "web/web_page.h"

namespace {

// True only for a click whose source control matches: Arg(1) carries the control's name and Arg(2)
// the kind of event, as everywhere in this file.
bool Clicked(const TWebEvent& event, const char* control)
{
    return event.Arg(2) == "click" && event.Arg(1) == control;
}

// Any "close" event counts, whatever its control, so each caller treats closing the window like
// its Cancel button.
bool WindowClosed(const TWebEvent& event) { return event.Arg(2) == "close"; }

// Calls word for the indexes 0 to count-1 in order, so a list's index is the number the model
// expects; a count of 0 gives an empty list. For example, Words(RaceWord, RaceCount) puts race 2
// at row 2 of ComboBox1.
std::vector<std::string> Words(const char* (*word)(int), int count)
{
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i)
        words.push_back(word(i));
    return words;
}

} // namespace

// Rolls a character for race, class and sex 0, then rebuilds and shows the whole dialog after each
// event. It returns true only for OK, and only then writes the name as last typed into model.name;
// Cancel or closing leaves the model's name as it was.
bool TWebFrontend::RunGenerateWindow(TGenerateModel& model)
{
    const std::string id = "Form3";
    int race = 0, cls = 0, sex = 0;
    std::string name;
    // The first roll fills the name box with the rolled name.
    TGenerateView view = model.Roll(race, cls, sex);
    name = view.name;
    bool accepted = false;
    // Each pass builds the dialog from the local values, so the page always shows the latest roll
    // and the latest typing.
    for (;;) {
        TDialogBuilder dialog(id, GenerateTexts::Title);
        dialog.Group("GroupBox1", GenerateTexts::PlayerCharacter)
            .Label("Label1", GenerateTexts::Name, "GroupBox1")
            .Edit("Edit1", name, ShortStringCapacity, "GroupBox1")
            .Label("Label2", GenerateTexts::Race, "GroupBox1")
            .Select("ComboBox1", Words(RaceWord, RaceCount), race, "GroupBox1")
            .Label("Label3", GenerateTexts::Class, "GroupBox1")
            .Select("ComboBox2", Words(ClassWord, ClassCount), cls, "GroupBox1")
            .Label("Label4", GenerateTexts::Sex, "GroupBox1")
            .Select("ComboBox3", Words(SexWord, SexCount), sex, "GroupBox1")
            .Group("GroupBox2", CommonTexts::Attributes, "GroupBox1")
            .Label("Label5", view.attributes, "GroupBox2")
            .Label("Label6", view.points, "GroupBox2")
            .Label("Label7", view.armourClass, "GroupBox2")
            .Group("GroupBox3", CommonTexts::Skills, "GroupBox1")
            .Label("Label8", view.skills, "GroupBox3")
            .Group("GroupBox4", GenerateTexts::ItemsInBackpack, "GroupBox1")
            .Label("Label9", view.kit, "GroupBox4")
            .Button("Button1", CommonTexts::Ok, {}, "default")
            .Button("Button2", GenerateTexts::Reroll)
            .Button("Button3", CommonTexts::Cancel, {}, "cancel")
            .Focus("Edit1");
        ShowDialog(dialog);
        TWebEvent event = NextDialogEvent(id);
        // The name is read back from every event before anything else, so a name typed just before
        // OK is the one accepted.
        name = event.Value("Edit1");
        if (WindowClosed(event) || Clicked(event, "Button3"))
            break;
        if (Clicked(event, "Button1")) {
            accepted = true;
            break;
        }
        // Only change events from the three selects reroll; any other event, such as typing in
        // Edit1, just shows the dialog again.
        const bool listChanged = event.Arg(2) == "change" &&
                                 (event.Arg(1) == "ComboBox1" || event.Arg(1) == "ComboBox2" ||
                                  event.Arg(1) == "ComboBox3");
        if (listChanged || Clicked(event, "Button2")) {
            // All three choices are read back, not just the changed one, so the roll matches what
            // the page shows. For example, picking class 2 while race 1 and sex 0 are shown calls
            // Roll(1, 2, 0).
            race = event.IntValue("ComboBox1");
            cls = event.IntValue("ComboBox2");
            sex = event.IntValue("ComboBox3");
            view = model.Roll(race, cls, sex);
            // A reroll replaces whatever name the player had typed with the rolled one.
            name = view.name;
        }
    }
    CloseDialog(id);
    if (accepted)
        model.name = name;
    return accepted;
}

// The bar positions, the track, the screenshot format and the key layout are kept locally across
// events. While the window is open the model hears only VolumeMoved and MusicTest; OK passes
// everything at once through Apply, and Cancel or closing calls Cancel. Returns true only for OK.
bool TWebFrontend::RunSettingsWindow(TOptionsModel& model)
{
    const std::string id = "Form2";
    std::vector<std::string> titles;
    for (const TSoundtrackRow& row : Soundtrack)
        titles.emplace_back(row.title);
    const std::vector<std::string> formats(SettingsTexts::ScreenshotFormats.begin(),
                                           SettingsTexts::ScreenshotFormats.end());
    int gammaBar = model.GammaBarPosition();
    int volumeBar = model.VolumeBarPosition();
    // The test track always starts at the first soundtrack row; it is never part of the applied
    // choice.
    int track = 0;
    int format = model.ScreenshotFormat();
    bool interfaceII = model.InterfaceII();
    bool accepted = false;
    for (;;) {
        // The keypad labels are worked out again on each pass from the key layout now chosen, so
        // switching the radio relabels the nine digits on the next show.
        const std::array<std::string, 9> keypad = KeypadLabels(interfaceII);
        TDialogBuilder dialog(id, SettingsTexts::Title);
        dialog.Group("GroupBox1", SettingsTexts::Video)
            .Label("Label1", SettingsTexts::Gamma, "GroupBox1")
            .Label("Label2", SettingsTexts::Max, "GroupBox1")
            .Range("TrackBar1", 0, GammaBarMax, gammaBar, true, false, "GroupBox1")
            .Label("Label3", SettingsTexts::Min, "GroupBox1")
            .Group("GroupBox2", SettingsTexts::Sound)
            .Label("Label4", SettingsTexts::Volume, "GroupBox2")
            .Label("Label5", SettingsTexts::Min, "GroupBox2")
            .Range("TrackBar2", 0, VolumeBarMax, volumeBar, false, true, "GroupBox2")
            .Label("Label6", SettingsTexts::Max, "GroupBox2")
            .Select("ComboBox1", titles, track, "GroupBox2")
            .Button("Button3", SettingsTexts::MusicTest, "GroupBox2")
            .Group("RadioGroup1", SettingsTexts::Screenshot)
            .Radio("RadioGroup1Items", formats, format, "RadioGroup1")
            .Group("GroupBox3", SettingsTexts::NotebookKeys)
            .Radio("RadioButtons", {SettingsTexts::StandardKeys, SettingsTexts::InterfaceIIKeys},
                   interfaceII ? 1 : 0, "GroupBox3", {"RadioButton1", "RadioButton2"})
            .Group("Keypad", "", "GroupBox3");
        // The nine digits, three to a row, as the desktop's Label7 .. Label15.
        for (int i = 0; i < 9; ++i)
            dialog.Label("Label" + std::to_string(7 + i), keypad[static_cast<std::size_t>(i)], "Keypad");
        dialog.Button("Button1", CommonTexts::Ok, {}, "default")
            .Button("Button2", CommonTexts::Cancel, {}, "cancel")
            .Focus("Button1");
        ShowDialog(dialog);
        TWebEvent event = NextDialogEvent(id);
        // Each value is read with its last value as the default, so an event that lacks a control
        // keeps what was there.
        gammaBar = event.IntValue("TrackBar1", gammaBar);
        volumeBar = event.IntValue("TrackBar2", volumeBar);
        track = event.IntValue("ComboBox1", track);
        format = event.IntValue("RadioGroup1Items", format);
        // Radio index 1 is the second button, the Interface II keys; any other index means the
        // standard keys.
        interfaceII = event.IntValue("RadioButtons", interfaceII ? 1 : 0) == 1;
        const std::string control = event.Arg(1);
        if (WindowClosed(event) || Clicked(event, "Button2")) {
            model.Cancel();
            break;
        }
        if (Clicked(event, "Button1")) {
            // Only gamma, volume, screenshot format and key layout are applied; the test track is
            // left out.
            TOptionsChoice choice;
            choice.gammaBar = gammaBar;
            choice.volumeBar = volumeBar;
            choice.screenshotFormat = format;
            choice.interfaceII = interfaceII;
            model.Apply(choice);
            accepted = true;
            break;
        }
        // Any event from TrackBar2, not only a click, passes the bar's position to the model;
        // Button3 plays the chosen track at the bar's current volume.
        if (control == "TrackBar2")
            model.VolumeMoved(volumeBar);
        else if (Clicked(event, "Button3"))
            model.MusicTest(volumeBar, track);
    }
    CloseDialog(id);
    return accepted;
}

// Shows the view from model.Refresh and rebuilds it after each event until Close or closing. The
// selection and the ticks are local and survive each rebuild; Use takes the selected row, Drop
// takes the ticked boxes.
void TWebFrontend::RunInventoryWindow(TInventoryModel& model)
{
    const std::string id = "Form4";
    TInventoryView view = model.Refresh();
    int selected = 0;
    // One drop tick for each backpack slot, all clear when the window opens.
    std::array<bool, BackpackSize> ticked{};
    for (;;) {
        TDialogBuilder dialog(id, InventoryTexts::Title);
        std::vector<std::string> captions;
        std::vector<TDialogBuilder::TItem> boxes;
        for (int i = 0; i < BackpackSize; ++i) {
            const TBackpackSlotView& slot = view.slots[i];
            captions.push_back(slot.caption);
            // Boxes are named CheckBox1 upward, one-based, and keep their ticks across rebuilds;
            // whether a box can be ticked and whether it is marked equipped come from the slot's
            // view.
            boxes.push_back({slot.caption, ticked[i], slot.enabled, slot.equipped, "CheckBox" + std::to_string(i + 1)});
        }
        dialog.Group("GroupBox1", InventoryTexts::Backpack)
            .Select("ComboBox1", captions, selected, "GroupBox1")
            .Button("Button1", InventoryTexts::Use, "GroupBox1")
            .Label("Label1", InventoryTexts::Items, "GroupBox1")
            .Label("Label2", InventoryTexts::DropColumn, "GroupBox1")
            .CheckList("CheckBoxes", boxes, "GroupBox1")
            .Button("Button2", InventoryTexts::Drop, "GroupBox1")
            .Group("GroupBox2", InventoryTexts::Equipment);
        // Equipment slot e gets Label(3 + e), so slot 0 is Label3.
        for (int e = 0; e < EquipmentCount; ++e)
            dialog.Label("Label" + std::to_string(3 + e), view.equipment[e], "GroupBox2");
        dialog.Group("GroupBox3", InventoryTexts::PlayerCharacterInfo)
            .Group("GroupBox4", InventoryTexts::Name, "GroupBox3")
            .Label("Label7", view.name, "GroupBox4")
            .Group("GroupBox5", CommonTexts::Attributes, "GroupBox3")
            .Label("Label8", view.race, "GroupBox5")
            .Label("Label9", view.cls, "GroupBox5")
            .Label("Label10", view.sex, "GroupBox5")
            .Label("Label11", view.armourClass, "GroupBox5")
            .Label("Label12", view.level, "GroupBox5")
            .Label("Label13", view.experience, "GroupBox5")
            .Label("Label14", view.attributes, "GroupBox5")
            .Label("Label15", view.hitPoints, "GroupBox5")
            .Label("Label16", view.mindPoints, "GroupBox5")
            .Label("Label17", view.gold, "GroupBox5")
            .Label("Label19", view.speed, "GroupBox5")
            .Label("Label18", view.attack, "GroupBox5")
            .Group("GroupBox6", CommonTexts::Skills, "GroupBox3")
            .Label("Label20", view.skills, "GroupBox6")
            .Button("Button3", InventoryTexts::Close, {}, "cancel")
            .Focus("ComboBox1");
        ShowDialog(dialog);
        TWebEvent event = NextDialogEvent(id);
        // The selection and ticks are read from every event before the branch, so a reshow keeps
        // them.
        selected = event.IntValue("ComboBox1", selected);
        for (int i = 0; i < BackpackSize; ++i)
            ticked[i] = event.Ticked("CheckBoxes", i);
        if (WindowClosed(event) || Clicked(event, "Button3"))
            break;
        if (Clicked(event, "Button1")) {
            // A Use clears every drop tick whether or not the use succeeds.
            ticked.fill(false);
            // The view is read again only when Use reports success; otherwise the window keeps its
            // lists.
            if (model.Use(selected))
                view = model.Refresh();
        } else if (Clicked(event, "Button2")) {
            // Drop leaves the window's lists as they were, as on the desktop.
            model.Drop(ticked);
        }
    }
    CloseDialog(id);
}

// Builds the pile's dialog once and waits only for OK or closing; model.Take is called on either
// path, after the window has closed.
void TWebFrontend::RunPickUpWindow(TPickUpModel& model)
{
    const std::string id = "Form5";
    const auto view = model.Activate();
    std::vector<TDialogBuilder::TItem> boxes;
    for (const TPileSlotView& slot : view)
        boxes.push_back({slot.caption, false, slot.enabled, false, "CheckBox" + std::to_string(boxes.size() + 1)});
    TDialogBuilder dialog(id, PickUpTexts::Title);
    // OK is the cancel button too: Escape takes the ticked items.
    dialog.Group("GroupBox1", PickUpTexts::Items)
        .CheckList("CheckBoxes", boxes, "GroupBox1")
        .Button("Button1", CommonTexts::Ok, {}, "default cancel")
        .Focus("CheckBoxes");
    ShowDialog(dialog);
    // Sized by PileSlotCount, however many slots the view holds; if the window is closed without
    // OK every flag stays false and Take gets nothing ticked.
    std::array<bool, PileSlotCount> ticked{};
    for (;;) {
        TWebEvent event = NextDialogEvent(id);
        if (WindowClosed(event))
            break;
        if (Clicked(event, "Button1")) {
            // The ticks are read only from the OK event.
            for (int i = 0; i < PileSlotCount; ++i)
                ticked[i] = event.Ticked("CheckBoxes", i);
            break;
        }
    }
    CloseDialog(id);
    model.Take(ticked);
}

// The choices are taken once. OK, or an "activate" event on the list, gives the chosen row's slot
// and returns true; Cancel or closing returns false without giving.
bool TWebFrontend::RunGiveWindow(TGiveModel& model)
{
    const std::string id = "Form6";
    const std::vector<TGiveChoice> choices = model.Choices();
    std::vector<std::string> texts;
    for (const TGiveChoice& choice : choices)
        texts.push_back(choice.text);
    TDialogBuilder dialog(id, GiveTexts::Title);
    dialog.Label("Label1", model.Prompt())
        .List("ListBox1", texts, texts.empty() ? -1 : 0, {}, 12)
        .Button("Button1", CommonTexts::Ok, {}, "default")
        .Button("Button2", CommonTexts::Cancel, {}, "cancel")
        .Focus("ListBox1");
    ShowDialog(dialog);
    bool given = false;
    for (;;) {
        TWebEvent event = NextDialogEvent(id);
        if (WindowClosed(event) || Clicked(event, "Button2"))
            break;
        if (Clicked(event, "Button1") || (event.Arg(1) == "ListBox1" && event.Arg(2) == "activate")) {
            // -1 when the event carries no selected row.
            const int row = event.IntValue("ListBox1", -1);
            // The dialog closes before Give runs, so the model acts with the window gone.
            CloseDialog(id);
            // Give runs only for a row inside the choices list.
            if (row >= 0 && row < static_cast<int>(choices.size()))
                model.Give(choices[row].slot);
            return given = true;
        }
    }
    CloseDialog(id);
    return given;
}

// Activates the model, shows the chat, and after each handled event rebuilds the dialog from the
// model; it deactivates the model on every way out. Ticks from Timer1 and from the clock below
// both advance model.Tick.
void TWebFrontend::RunChatWindow(TChatModel& model)
{
    const std::string id = "Form8";
    model.Activate();
    std::string typed;
    // Everything shown comes from the model except the typed line, which is kept locally so a
    // rebuild does not lose an unsent message.
    auto show = [&] {
        std::vector<std::string> lines(model.Lines().begin(), model.Lines().end());
        const bool input = model.InputVisible();
        const int rows = static_cast<int>(ChatLineLimit);
        TDialogBuilder dialog(id, ChatTexts::Title);
        dialog.Group("GroupBox1", ChatTexts::Messages)
            .List("ListBox1", lines, static_cast<int>(lines.size()) - 1, "GroupBox1", rows);
        if (input) {
            dialog.Label("Label1", ChatTexts::To, "GroupBox1")
                .Select("ComboBox1", model.Addressees(), model.Selection(), "GroupBox1")
                .Edit("Edit1", typed, ChatInputMaxLength, "GroupBox1")
                .Button("Button2", ChatTexts::Send, "GroupBox1", "default")
                .Button("Button3", ChatTexts::GiveItem, "GroupBox1")
                .Focus("Edit1");
        } else {
            // With the input hidden, focus goes to the Cancel button, Button1.
            dialog.Focus("Button1");
        }
        dialog.Group("GroupBox2", ChatTexts::UsersInChat)
            .List("ListBox2", model.Users(), -1, "GroupBox2", rows)
            .Button("Button1", CommonTexts::Cancel, {}, "cancel")
            .Timer("Timer1", ChatClockPeriodMs);
        ShowDialog(dialog);
    };
    // The chat clock runs on while the Give Item window or a message box sits over the chat.
    TDialogClock clockBelow(id, [&] {
        // A tick taken while another window sits over the chat also reshows the chat from the
        // model.
        model.Tick();
        show();
    });
    show();
    for (;;) {
        TWebEvent event = NextDialogEvent(id);
        // The typed line is read from every event, so a rebuild shows what was being typed.
        typed = event.Value("Edit1");
        if (WindowClosed(event) || Clicked(event, "Button1"))
            break;
        const std::string control = event.Arg(1);
        if (event.Arg(2) == "tick") {
            // A tick goes on to the CloseRequested check and a reshow like any handled event.
            model.Tick();
        } else if (control == "ComboBox1" && event.Arg(2) == "change") {
            model.Select(event.IntValue("ComboBox1", -1));
        } else if (Clicked(event, "Button2") || (control == "Edit1" && event.Arg(2) == "enter")) {
            // A send is ignored while the input is hidden.
            if (!model.InputVisible())
                continue;
            // The addressee is read back at send time, keeping the model's selection when the
            // event carries none.
            model.Select(event.IntValue("ComboBox1", model.Selection()));
            // The input line is emptied once its line is sent, as on the desktop.
            const std::string line = typed;
            typed.clear();
            model.Send(line);
        } else if (Clicked(event, "Button3")) {
            model.GiveItem();
        } else {
            // Events not handled above neither reshow nor check for a close request.
            continue;
        }
        // After any handled event the model may ask for the window to close.
        if (model.CloseRequested())
            break;
        show();
    }
    CloseDialog(id);
    model.Deactivate();
}

// Rebuilds the dialog after each event from the model's heading, list ticks and offered powers. A
// change of CheckBox1 calls CheckAll; any other event first copies the list's ticks into the
// model, and a power button then closes the dialog and casts on the ticked entries. Cancel or
// closing returns without casting.
void TWebFrontend::RunMindcraftWindow(TMindcraftModel& model)
{
    const std::string id = "Form7";
    // The entry count is taken once and used both to build the list and to read its ticks back.
    const int count = static_cast<int>(model.Entries().size());
    for (;;) {
        TDialogBuilder dialog(id, MindcraftTexts::Title);
        dialog.Label("Label1", model.Heading());
        if (model.ListShown()) {
            std::vector<TDialogBuilder::TItem> items;
            for (int i = 0; i < count; ++i)
                items.push_back({model.Entries()[static_cast<std::size_t>(i)].text, model.Ticked(i), true, false, {}});
            dialog.Group("GroupBox1", MindcraftTexts::Monsters)
                .CheckList("CheckListBox1", items, "GroupBox1")
                .CheckBox("CheckBox1", MindcraftTexts::CheckAll, model.CheckAllTicked())
                .Label("Label2", model.CastTime());
        }
        for (const TPowerButton& b : MindcraftPowerButtons)
            dialog.Button(b.name, PowerName(b.power), {}, model.Offered(b.power) ? "" : "hidden");
        dialog.Button("Button5", CommonTexts::Cancel, {}, "cancel")
            .Focus(model.ListShown() ? "CheckListBox1" : "Button5");
        ShowDialog(dialog);
        TWebEvent event = NextDialogEvent(id);
        if (WindowClosed(event) || Clicked(event, "Button5"))
            break;
        if (event.Arg(1) == "CheckBox1" && event.Arg(2) == "change") {
            // "1" means the box is ticked.
            model.CheckAll(event.Value("CheckBox1") == "1");
            // The list's ticks are not read for this event, so the next pass shows the ticks
            // CheckAll set rather than those the page sent.
            continue;
        }
        for (int i = 0; i < count; ++i)
            model.Tick(i, event.Ticked("CheckListBox1", i));
        for (const TPowerButton& b : MindcraftPowerButtons) {
            if (Clicked(event, b.name)) {
                // The main screen shows the turns as they pass.
                CloseDialog(id);
                model.Cast(b.power, model.TickedEntries());
                return;
            }
        }
    }
    CloseDialog(id);
}

// Keeps a local value for every control, fills the value boxes from the model through refresh, and
// rebuilds the dialog after each event. Each event reads every control back, refreshes the boxes
// of any list whose choice changed, and on a click hands the control's name to PressEditorButton
// with read access to all values; a pressed button then refreshes the boxes it names and repaints.
void TWebFrontend::RunEditorWindow(TEditorModel& model)
{
    const std::string id = "Form12";
    // The five value lists start at their first entry; the level starts at the model's jump-list
    // start, the rest at the character's own values.
    int quest = 0, attribute = 0, pointKind = 0, skill = 0, other = 0;
    int level = model.JumpListStart();
    int race = model.Race(), cls = model.Class(), sex = model.Sex();
    std::string name = model.NameText();
    TItemFields item;
    // The value fields as the window shows them: the game's value after their refresh, the
    // player's typing otherwise (TEditorModel::RefreshedFields).
    std::string questStatus, column, row, attributeText, pointsText, skillText, otherText;
    // Takes a mask of ef flags and rewrites only the boxes named in it, so the others keep the
    // player's typing. For example, efAttribute | efSkill rewrites attributeText and skillText
    // only.
    auto refresh = [&](unsigned fields) {
        if (fields & efQuestStatus)
            questStatus = model.QuestStatusText(quest);
        if (fields & efPosition) {
            column = model.ColumnText();
            row = model.RowText();
        }
        if (fields & efAttribute)
            attributeText = model.AttributeText(attribute);
        if (fields & efPoints)
            pointsText = model.PointsText(pointKind);
        if (fields & efSkill)
            skillText = model.SkillText(skill);
        if (fields & efOther)
            otherText = model.OtherText(other);
    };
    refresh(TEditorModel::AllValueFields);
    const auto edit = [](TDialogBuilder& dialog, const TEditorEdit& field, const std::string& text,
                         const char* group) { dialog.Edit(field.name, text, field.maxLength, group); };
    for (;;) {
        TDialogBuilder dialog(id, TEditorModel::WindowCaption());
        dialog.Group("GroupBox1", EditorTexts::Quests)
            .Select("ComboBox1", model.QuestTitles(), quest, "GroupBox1");
        edit(dialog, EditorEdits::QuestStatus, questStatus, "GroupBox1");
        dialog.Button("Button2", EditorTexts::Set, "GroupBox1")
            .Group("GroupBox2", EditorTexts::Teleport)
            .Label("Label1", EditorTexts::X, "GroupBox2");
        edit(dialog, EditorEdits::Column, column, "GroupBox2");
        dialog.Label("Label2", EditorTexts::Y, "GroupBox2");
        edit(dialog, EditorEdits::Row, row, "GroupBox2");
        dialog.Button("Button3", EditorTexts::Set, "GroupBox2")
            .Group("GroupBox3", EditorTexts::JumpTo)
            .Select("ComboBox2", TEditorModel::LevelNames(), level, "GroupBox3")
            .Button("Button4", EditorTexts::Set, "GroupBox3")
            .Group("GroupBox4", EditorTexts::PlayerCharacter)
            .Group("GroupBox5", EditorTexts::CommonInfo, "GroupBox4");
        edit(dialog, EditorEdits::Name, name, "GroupBox5");
        dialog.Select("ComboBox3", TEditorModel::RaceNames(), race, "GroupBox5")
            .Select("ComboBox4", TEditorModel::ClassNames(), cls, "GroupBox5")
            .Select("ComboBox5", TEditorModel::SexNames(), sex, "GroupBox5")
            .Button("Button9", EditorTexts::Set, "GroupBox5")
            .Group("GroupBox6", CommonTexts::Attributes, "GroupBox4")
            .Select("ComboBox6", TEditorModel::AttributeNames(), attribute, "GroupBox6");
        edit(dialog, EditorEdits::Attribute, attributeText, "GroupBox6");
        dialog.Button("Button5", EditorTexts::Set, "GroupBox6")
            .Select("ComboBox7", TEditorModel::PointNames(), pointKind, "GroupBox6");
        edit(dialog, EditorEdits::Points, pointsText, "GroupBox6");
        dialog.Button("Button6", EditorTexts::Set, "GroupBox6")
            .Group("GroupBox7", CommonTexts::Skills, "GroupBox4")
            .Select("ComboBox8", TEditorModel::SkillNames(), skill, "GroupBox7");
        edit(dialog, EditorEdits::Skill, skillText, "GroupBox7");
        dialog.Button("Button7", EditorTexts::Set, "GroupBox7")
            .Group("GroupBox8", EditorTexts::Other, "GroupBox4")
            .Select("ComboBox9", TEditorModel::OtherNames(), other, "GroupBox8");
        edit(dialog, EditorEdits::Other, otherText, "GroupBox8");
        dialog.Button("Button8", EditorTexts::Set, "GroupBox8")
            .Group("GroupBox9", EditorTexts::Item)
            .Label("LabelName", EditorTexts::ItemName, "GroupBox9");
        edit(dialog, EditorEdits::ItemName, item.name, "GroupBox9");
        for (const TEditorItemField& f : EditorItemFields) {
            // Each item field's label is "Label" followed by its box's name; its text is reached
            // through the member pointer into item.
            dialog.Label(std::string("Label") + f.edit.name, f.label, "GroupBox9");
            edit(dialog, f.edit, item.*f.text, "GroupBox9");
        }
        dialog.Button("Button10", EditorTexts::Generate, "GroupBox9")
            .Button("Button11", EditorTexts::OpenMap)
            .Button("Button12", EditorTexts::KillAll)
            .Button("Button13", EditorTexts::HaraKiri)
            .Button("Button1", model.CloseCaption(), {}, "default cancel")
            .Focus("Button1");
        ShowDialog(dialog);

        TWebEvent event = NextDialogEvent(id);
        if (WindowClosed(event) || Clicked(event, "Button1"))
            break;
        // Everything as the player left it.
        const int lists[] = {quest, attribute, pointKind, skill, other};
        // The five value lists were saved just above, before these reads, so a changed choice can
        // be found below.
        quest = event.IntValue("ComboBox1", quest);
        level = event.IntValue("ComboBox2", level);
        race = event.IntValue("ComboBox3", race);
        cls = event.IntValue("ComboBox4", cls);
        sex = event.IntValue("ComboBox5", sex);
        attribute = event.IntValue("ComboBox6", attribute);
        pointKind = event.IntValue("ComboBox7", pointKind);
        skill = event.IntValue("ComboBox8", skill);
        other = event.IntValue("ComboBox9", other);
        // Every value box takes the player's typing; the refresh below overwrites only the boxes
        // of a list whose choice changed.
        questStatus = event.Value(EditorEdits::QuestStatus.name);
        column = event.Value(EditorEdits::Column.name);
        row = event.Value(EditorEdits::Row.name);
        name = event.Value(EditorEdits::Name.name);
        attributeText = event.Value(EditorEdits::Attribute.name);
        pointsText = event.Value(EditorEdits::Points.name);
        skillText = event.Value(EditorEdits::Skill.name);
        otherText = event.Value(EditorEdits::Other.name);
        item.name = event.Value(EditorEdits::ItemName.name);
        for (const TEditorItemField& f : EditorItemFields)
            item.*f.text = event.Value(f.edit.name);
        // A new choice in a list shows its group's fields afresh.
        const int chosen[] = {quest, attribute, pointKind, skill, other};
        const TEditorList listNames[] = {elQuests, elAttributes, elPointKinds, elSkills, elOthers};
        // For example, choosing attribute 2 where 0 was chosen makes chosen[1] differ from
        // lists[1], so the boxes for elAttributes are refreshed for attribute 2 while all other
        // typing stays. The level, race, class and sex lists are not compared.
        for (int i = 0; i < 5; ++i)
            if (chosen[i] != lists[i])
                refresh(TEditorModel::RefreshedFieldsOfList(listNames[i]));
        // Only clicks go on to the buttons; any other event just reshows the dialog.
        if (event.Arg(2) != "click")
            continue;
        // The tables map control names to the locals by pointer, so the lookups below read the
        // values just taken from the event.
        const std::pair<const char*, const int*> choices[] = {
            {"ComboBox1", &quest}, {"ComboBox2", &level}, {"ComboBox3", &race},
            {"ComboBox4", &cls}, {"ComboBox5", &sex}, {"ComboBox6", &attribute},
            {"ComboBox7", &pointKind}, {"ComboBox8", &skill}, {"ComboBox9", &other}};
        const std::pair<const char*, const std::string*> texts[] = {
            {EditorEdits::QuestStatus.name, &questStatus}, {EditorEdits::Column.name, &column},
            {EditorEdits::Row.name, &row}, {EditorEdits::Name.name, &name},
            {EditorEdits::Attribute.name, &attributeText}, {EditorEdits::Points.name, &pointsText},
            {EditorEdits::Skill.name, &skillText}, {EditorEdits::Other.name, &otherText},
            {EditorEdits::ItemName.name, &item.name}};
        // Gives PressEditorButton the controls by name: an unknown list reads as 0 and an unknown
        // box as an empty string.
        const TEditorControls controls{
            [&](std::string_view list) {
                for (const auto& [control, chosen] : choices)
                    if (list == control)
                        return *chosen;
                return 0;
            },
            [&](std::string_view edit) {
                for (const auto& [control, typed] : texts)
                    if (edit == control)
                        return *typed;
                for (const TEditorItemField& f : EditorItemFields)
                    if (edit == f.edit.name)
                        return item.*f.text;
                return std::string();
            }};
        const std::optional<TEditorButton> button = PressEditorButton(model, event.Arg(1), controls);
        // No button was pressed for this control, so the dialog just shows again.
        if (!button)
            continue;
        // The close request is checked before any refresh, so a closing button leaves at once.
        if (model.CloseRequested())
            break;
        // Only the boxes this button names are rewritten; the rest keep the player's typing.
        refresh(TEditorModel::RefreshedFields(*button));
        Repaint();
    }
    CloseDialog(id);
}
