// The game's modal windows as text dialogs, each on its core model: the dialog shows what the
// model says, and every control calls the model, as the desktop's windows do. Each Run...Window
// runs its dialog until it closes. Control names follow the desktop's windows (Button1,
// ComboBox1, ...).
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "creatures/character_creation.h"
#include "creatures/pc.h"
#include "game/windows/editor_model.h"
#include "game/game.h"
#include "game/windows/inventory_model.h"
#include "game/windows/mindcraft.h"
#include "game/windows/options.h"
#include "game/windows/pick_up_model.h"
#include "game/soundtrack.h"
#include "game/windows/window_texts.h"
#include "talk/chat.h"
#include "talk/gift.h"
#include "term/term_frontend.h"

namespace {

// Calls `word` once for each index from 0 to count - 1 and keeps the captions in that order, so
// index i of the list is the value passed back as i (a count of 0 or less gives an empty list);
// the combo boxes of race, class and sex take their items this way.
std::vector<std::string> Words(const char* (*word)(int), int count)
{
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i)
        words.push_back(word(i));
    return words;
}

// Adds a Select control with its items and first choice already set, and hands back the control so
// callers can set more on it; `items` is taken by value and moved into the control.
TControl& Select(TForm& form, const std::string& name, int x, int y, int w, std::vector<std::string> items, int value)
{
    TControl& c = form.Add(TControlKind::Select, name, x, y, w);
    c.items = std::move(items);
    c.value = value;
    return c;
}

// Adds an Edit control holding `text`, with `maxLength` as the longest text the control is given.
TControl& Edit(TForm& form, const std::string& name, int x, int y, int w, const std::string& text, int maxLength)
{
    TControl& c = form.Add(TControlKind::Edit, name, x, y, w);
    c.text = text;
    c.maxLength = maxLength;
    return c;
}

// Sets a named control's text; every label that shows a model's text after the form is built is
// updated through this.
void SetText(TForm& form, const std::string& name, const std::string& text) { form.Get(name).text = text; }

// A text of short lines ("ST:13", "DX:11", ...) set side by side in columns of the widest
// line, as many to a row as `width` holds.
std::string SideBySide(const std::string& text, int width)
{
    // Splits `text` at each newline: a trailing newline gives an empty last line, and an empty
    // text gives one empty line.
    std::vector<std::string> lines;
    // `widest` starts at 1, so every cell is at least one column wide even when all lines are
    // empty.
    std::size_t start = 0, widest = 1;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        widest = std::max(widest, lines.back().size());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // n cells take n * widest plus 2 * (n - 1) columns of gaps, which fits `width` while n <=
    // (width + 2) / (widest + 2). For example, lines of 5 characters in 34 columns give 36 / 7 = 5
    // to a row (25 + 8 = 33 columns). The max with 1 keeps one line to a row when a line is wider
    // than `width`.
    const int perRow = std::max(1, (width + 2) / static_cast<int>(widest + 2));
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A newline opens each new row and two spaces divide the cells of a row, so nothing is put
        // before the first line.
        if (i > 0)
            out += i % perRow == 0 ? "\n" : "  ";
        std::string cell = lines[i];
        // Only cells with another cell after them in the same row are padded to `widest`, so no
        // row ends in spaces.
        if (i % perRow != static_cast<std::size_t>(perRow - 1) && i + 1 < lines.size())
            cell.resize(widest, ' ');
        out += cell;
    }
    return out;
}

} // namespace

// Rolls a character from the race, class and sex chosen, rolls again whenever one of them changes
// or Reroll is pressed, and returns true only on OK, false on Close or Cancel.
bool TTermFrontend::RunGenerateWindow(TGenerateModel& model)
{
    // The first roll uses choice 0 of each list, which is also the first value of the three combo
    // boxes added below.
    TGenerateView view = model.Roll(0, 0, 0);
    TForm form(GenerateTexts::Title, 78, 23);
    // The form counts as open while `open` lives, so it closes on every return from this function.
    TForm::TOpen open(*this, form);
    form.Group("GroupBox1", 0, 0, 76, 19, GenerateTexts::PlayerCharacter);
    form.Label("Label1", 2, 1, GenerateTexts::Name);
    Edit(form, "Edit1", 9, 1, 22, view.name, ShortStringCapacity);
    form.Label("Label2", 2, 2, GenerateTexts::Race);
    Select(form, "ComboBox1", 9, 2, 22, Words(RaceWord, RaceCount), 0);
    form.Label("Label3", 2, 3, GenerateTexts::Class);
    Select(form, "ComboBox2", 9, 3, 22, Words(ClassWord, ClassCount), 0);
    form.Label("Label4", 2, 4, GenerateTexts::Sex);
    Select(form, "ComboBox3", 9, 4, 22, Words(SexWord, SexCount), 0);
    form.Group("GroupBox2", 1, 6, 36, 12, CommonTexts::Attributes);
    // Attributes, skills and kit are multi-line texts; `h` gives each label rows enough for them.
    form.Label("Label5", 2, 7, view.attributes, 34).h = 6;
    form.Label("Label6", 2, 13, view.points, 34).h = 2;
    form.Label("Label7", 2, 15, view.armourClass, 34);
    form.Group("GroupBox3", 38, 1, 37, 9, CommonTexts::Skills);
    form.Label("Label8", 39, 2, view.skills, 35).h = 7;
    form.Group("GroupBox4", 38, 10, 37, 8, GenerateTexts::ItemsInBackpack);
    form.Label("Label9", 39, 11, view.kit, 35).h = 6;
    form.Button("Button1", 20, 20, CommonTexts::Ok).isDefault = true;
    form.Button("Button2", 30, 20, GenerateTexts::Reroll);
    form.Button("Button3", 44, 20, CommonTexts::Cancel).isCancel = true;
    form.Focus("Edit1");
    for (;;) {
        const TFormEvent event = form.Run(*this);
        // A close (such as from Escape) is handled like Cancel and leaves the model's name
        // untouched.
        if (event.action == TFormEvent::Close || event.Clicked("Button3"))
            return false;
        if (event.Clicked("Button1")) {
            // Only the edit's text, perhaps typed over the rolled name, is written back here;
            // race, class and sex reached the model through the last Roll.
            model.name = form.Get("Edit1").text;
            return true;
        }
        const bool listChanged = event.action == TFormEvent::Change &&
                                 (event.control == "ComboBox1" || event.control == "ComboBox2" ||
                                  event.control == "ComboBox3");
        if (listChanged || event.Clicked("Button2")) {
            // A reroll overwrites Edit1 with the new roll's name, so a name typed before the
            // reroll is lost.
            view = model.Roll(form.Get("ComboBox1").value, form.Get("ComboBox2").value, form.Get("ComboBox3").value);
            form.Get("Edit1").text = view.name;
            SetText(form, "Label5", view.attributes);
            SetText(form, "Label6", view.points);
            SetText(form, "Label7", view.armourClass);
            SetText(form, "Label8", view.skills);
            SetText(form, "Label9", view.kit);
        }
    }
}

// Shows the options from the model, sends volume moves and music tests to it at once, and hands
// the rest over as one TOptionsChoice on OK (true); Close or Cancel calls model.Cancel() and
// returns false.
bool TTermFrontend::RunSettingsWindow(TOptionsModel& model)
{
    std::vector<std::string> titles;
    // The music test list holds the soundtrack's titles in the table's order, so its index is the
    // value MusicTest gets.
    for (const TSoundtrackRow& row : Soundtrack)
        titles.emplace_back(row.title);
    TForm form(SettingsTexts::Title, 64, 19);
    TForm::TOpen open(*this, form);
    form.Group("GroupBox1", 0, 0, 62, 3, SettingsTexts::Video);
    form.Label("Label1", 2, 1, SettingsTexts::Gamma);
    form.Label("Label2", 10, 1, SettingsTexts::Max);
    TControl& gamma = form.Add(TControlKind::Range, "TrackBar1", 14, 1, 40);
    gamma.maximum = GammaBarMax;
    gamma.value = GammaBarMax - model.GammaBarPosition();  // drawn from min (left) to max
    form.Label("Label3", 55, 1, SettingsTexts::Min);
    // Labels 2 and 3 are given each other's texts after they are added, so Min stands at the left
    // and Max at the right over the reversed bar.
    form.Get("Label2").text = SettingsTexts::Min;
    form.Get("Label3").text = SettingsTexts::Max;
    form.Group("GroupBox2", 0, 3, 62, 4, SettingsTexts::Sound);
    form.Label("Label4", 2, 4, SettingsTexts::Volume);
    form.Label("Label5", 10, 4, SettingsTexts::Min);
    TControl& volume = form.Add(TControlKind::Range, "TrackBar2", 14, 4, 40);
    volume.maximum = VolumeBarMax;
    volume.value = model.VolumeBarPosition();
    form.Label("Label6", 55, 4, SettingsTexts::Max);
    Select(form, "ComboBox1", 2, 5, 36, titles, 0);
    form.Button("Button3", 42, 5, SettingsTexts::MusicTest);
    form.Group("RadioGroup1", 0, 7, 62, 3, SettingsTexts::Screenshot);
    TControl& formats = form.Add(TControlKind::Radio, "RadioGroup1Items", 2, 8, 58);
    formats.items.assign(SettingsTexts::ScreenshotFormats.begin(), SettingsTexts::ScreenshotFormats.end());
    // The radio buttons' index stands for the screenshot format the model reports, and is handed
    // back unchanged in the choice.
    formats.value = model.ScreenshotFormat();
    form.Group("GroupBox3", 0, 10, 62, 6, SettingsTexts::NotebookKeys);
    TControl& keys = form.Add(TControlKind::Radio, "RadioButtons", 2, 11, 20, 2);
    keys.items = {SettingsTexts::StandardKeys, SettingsTexts::InterfaceIIKeys};
    keys.value = model.InterfaceII() ? 1 : 0;
    // The nine digits, three to a row, as the desktop's Label7 .. Label15.
    for (int i = 0; i < 9; ++i)
        form.Label("Label" + std::to_string(7 + i), 30 + (i % 3) * 2, 11 + i / 3, " ");
    form.Button("Button1", 20, 16, CommonTexts::Ok).isDefault = true;
    form.Button("Button2", 30, 16, CommonTexts::Cancel).isCancel = true;
    form.Focus("Button1");
    for (;;) {
        // The nine digit labels are refilled before each event, so switching the key set with the
        // radio buttons relabels them at the next pass.
        const std::array<std::string, 9> keypad = KeypadLabels(form.Get("RadioButtons").value == 1);
        for (int i = 0; i < 9; ++i)
            SetText(form, "Label" + std::to_string(7 + i), keypad[static_cast<std::size_t>(i)]);
        const TFormEvent event = form.Run(*this);
        // Cancel is called even after a live volume change or music test, so the model is what
        // gives those back.
        if (event.action == TFormEvent::Close || event.Clicked("Button2")) {
            model.Cancel();
            return false;
        }
        // The volume bar is read once before the branches, and the same value goes to OK, the live
        // volume change and the music test.
        const int volumeBar = form.Get("TrackBar2").value;
        if (event.Clicked("Button1")) {
            TOptionsChoice choice;
            choice.gammaBar = GammaBarMax - form.Get("TrackBar1").value;
            choice.volumeBar = volumeBar;
            choice.screenshotFormat = form.Get("RadioGroup1Items").value;
            choice.interfaceII = form.Get("RadioButtons").value == 1;
            model.Apply(choice);
            return true;
        }
        // Only the volume bar and the music test reach the model before OK; changes to gamma,
        // format and key set wait for Apply.
        if (event.action == TFormEvent::Change && event.control == "TrackBar2")
            model.VolumeMoved(volumeBar);
        else if (event.Clicked("Button3"))
            model.MusicTest(volumeBar, form.Get("ComboBox1").value);
    }
}

// Shows the backpack, the equipment and the character's figures from the model's view, and lets
// the player use one slot or drop the ticked ones until Close.
void TTermFrontend::RunInventoryWindow(TInventoryModel& model)
{
    TInventoryView view = model.Refresh();
    TForm form(InventoryTexts::Title, 78, 25);
    TForm::TOpen open(*this, form);
    form.Group("GroupBox1", 0, 0, 40, 23, InventoryTexts::Backpack);
    form.Label("Label1", 2, 1, std::string(InventoryTexts::Items) + "  (Space ticks to " + InventoryTexts::Drop + ")");
    TControl& list = form.Add(TControlKind::CheckList, "CheckBoxes", 1, 2, 38, 20);
    // Slots marked below (the equipped ones) are drawn in this colour.
    list.markColour = EquippedItemColour;
    form.Group("GroupBox2", 40, 0, 36, 6, InventoryTexts::Equipment);
    for (int e = 0; e < EquipmentCount; ++e)
        form.Label("Label" + std::to_string(3 + e), 41, 1 + e, "", 34);
    form.Group("GroupBox3", 40, 6, 36, 15, InventoryTexts::PlayerCharacterInfo);
    form.Label("Label7", 41, 7, "", 34);
    form.Label("Label8", 41, 8, "", 16);
    form.Label("Label9", 57, 8, "", 18);
    form.Label("Label10", 41, 9, "", 16);
    form.Label("Label11", 57, 9, "", 18);
    form.Label("Label12", 41, 10, "", 16);
    form.Label("Label13", 57, 10, "", 18);
    form.Label("Label15", 41, 11, "", 16);
    form.Label("Label16", 57, 11, "", 18);
    form.Label("Label17", 41, 12, "", 16);
    form.Label("Label19", 57, 12, "", 18);
    form.Label("Label18", 41, 13, "", 34);
    form.Label("Label14", 41, 14, "", 34).h = 2;
    form.Label("Label20", 41, 16, "", 34).h = 4;
    form.Button("Button1", 41, 21, InventoryTexts::Use);
    form.Button("Button2", 49, 21, InventoryTexts::Drop);
    form.Button("Button3", 58, 21, InventoryTexts::Close).isCancel = true;
    // Rebuilds every control from `view`: list texts, which slots can be chosen and which are
    // equipped, the equipment lines and the character labels.
    auto show = [&] {
        list.items.clear();
        list.itemEnabled.clear();
        list.itemMarked.clear();
        for (const TBackpackSlotView& slot : view.slots) {
            list.items.push_back(slot.caption);
            list.itemEnabled.push_back(slot.enabled);
            list.itemMarked.push_back(slot.equipped);
        }
        // The ticks always get BackpackSize entries, whatever the number of slots the view lists,
        // and are all cleared on each refresh.
        list.ticks.assign(BackpackSize, false);
        for (int e = 0; e < EquipmentCount; ++e)
            SetText(form, "Label" + std::to_string(3 + e), view.equipment[e]);
        SetText(form, "Label7", view.name);
        SetText(form, "Label8", view.race);
        SetText(form, "Label9", view.cls);
        SetText(form, "Label10", view.sex);
        SetText(form, "Label11", view.armourClass);
        SetText(form, "Label12", view.level);
        SetText(form, "Label13", view.experience);
        SetText(form, "Label15", view.hitPoints);
        SetText(form, "Label16", view.mindPoints);
        SetText(form, "Label17", view.gold);
        SetText(form, "Label19", view.speed);
        SetText(form, "Label18", view.attack);
        // The attributes and skills labels are 34 columns wide, so their short lines are packed
        // into as many columns as fit that width.
        SetText(form, "Label14", SideBySide(view.attributes, 34));
        SetText(form, "Label20", SideBySide(view.skills, 34));
    };
    show();
    form.Focus("CheckBoxes");
    for (;;) {
        const TFormEvent event = form.Run(*this);
        if (event.action == TFormEvent::Close || event.Clicked("Button3"))
            return;
        // Enter on the backpack (or Use) uses the chosen slot.
        if (event.Clicked("Button1") || (event.action == TFormEvent::Activate && event.control == "CheckBoxes")) {
            // On a successful Use the view is fetched again and shown. Otherwise only the ticks
            // are cleared and the lists stay as they were.
            if (model.Use(list.value)) {
                view = model.Refresh();
                show();
            } else {
                list.ticks.assign(BackpackSize, false);
            }
        } else if (event.Clicked("Button2")) {
            // Entries past the end of `list.ticks` stay false, so a shorter ticks list cannot be
            // read past its end.
            std::array<bool, BackpackSize> ticked{};
            for (int i = 0; i < BackpackSize && i < static_cast<int>(list.ticks.size()); ++i)
                ticked[i] = list.ticks[i];
            // Drop leaves the window's lists as they were, as on the desktop.
            model.Drop(ticked);
        }
    }
}

// Lets the player tick items of the pile and then hands the ticks to the model once, whichever way
// the window closes.
void TTermFrontend::RunPickUpWindow(TPickUpModel& model)
{
    const auto view = model.Activate();
    TForm form(PickUpTexts::Title, 60, 16);
    TForm::TOpen open(*this, form);
    form.Group("GroupBox1", 0, 0, 58, 12, PickUpTexts::Items);
    // The list is PileSlotCount rows high, one for each slot of the pile.
    TControl& list = form.Add(TControlKind::CheckList, "CheckBoxes", 1, 1, 56, PileSlotCount);
    for (const TPileSlotView& slot : view) {
        list.items.push_back(slot.caption);
        list.itemEnabled.push_back(slot.enabled);
    }
    // The ticks are sized to PileSlotCount, which is the count the copy loop below reads.
    list.ticks.assign(PileSlotCount, false);
    // OK is the cancel button too: Escape takes the ticked items.
    TControl& ok = form.Button("Button1", 26, 12, CommonTexts::Ok);
    ok.isDefault = ok.isCancel = true;
    form.Focus("CheckBoxes");
    std::array<bool, PileSlotCount> ticked{};
    for (;;) {
        const TFormEvent event = form.Run(*this);
        // On Close `ticked` is still all false, so Take below is called with nothing chosen.
        if (event.action == TFormEvent::Close)
            break;
        if (event.Clicked("Button1")) {
            for (int i = 0; i < PileSlotCount; ++i)
                ticked[i] = list.ticks[i];
            break;
        }
    }
    // Take runs after the loop on both exits, so the model is always told once what was taken.
    model.Take(ticked);
}

// Lists what can be given and returns true on OK or Enter on the list, false on Close or Cancel.
// True comes back even when no valid entry was chosen.
bool TTermFrontend::RunGiveWindow(TGiveModel& model)
{
    // The choices are kept so the list's index can be mapped back to the slot it stands for.
    const std::vector<TGiveChoice> choices = model.Choices();
    TForm form(GiveTexts::Title, 60, 19);
    TForm::TOpen open(*this, form);
    form.Label("Label1", 1, 0, model.Prompt(), 56);
    TControl& list = form.Add(TControlKind::List, "ListBox1", 1, 2, 56, 12);
    for (const TGiveChoice& choice : choices)
        list.items.push_back(choice.text);
    form.Button("Button1", 18, 15, CommonTexts::Ok).isDefault = true;
    form.Button("Button2", 28, 15, CommonTexts::Cancel).isCancel = true;
    form.Focus("ListBox1");
    for (;;) {
        const TFormEvent event = form.Run(*this);
        if (event.action == TFormEvent::Close || event.Clicked("Button2"))
            return false;
        if (event.Clicked("Button1") || (event.action == TFormEvent::Activate && event.control == "ListBox1")) {
            // Give is called only for an index inside the choices, so a list with no choice (value
            // below 0) gives nothing and still returns true.
            if (list.value >= 0 && list.value < static_cast<int>(choices.size()))
                model.Give(choices[list.value].slot);
            return true;
        }
    }
}

// Runs the chat on a clock: each tick lets the model move on and the window shows the new lines,
// users and addressees. Activate here is paired with Deactivate after the loop, which every exit
// reaches because the loop is left only by break.
void TTermFrontend::RunChatWindow(TChatModel& model)
{
    model.Activate();
    TForm form(ChatTexts::Title, 78, 25);
    TForm::TOpen open(*this, form);
    form.Group("GroupBox1", 0, 0, 54, 23, ChatTexts::Messages);
    // Messages and users are display-only lists; they are disabled so they take no input.
    TControl& lines = form.Add(TControlKind::List, "ListBox1", 1, 1, 52, 18);
    lines.enabled = false;
    form.Label("Label1", 1, 20, ChatTexts::To);
    Select(form, "ComboBox1", 5, 20, 47, {}, 0);
    Edit(form, "Edit1", 1, 21, 28, "", ChatInputMaxLength);
    form.Button("Button2", 30, 21, ChatTexts::Send).isDefault = true;
    form.Button("Button3", 39, 21, ChatTexts::GiveItem);
    form.Group("GroupBox2", 54, 0, 22, 21, ChatTexts::UsersInChat);
    TControl& users = form.Add(TControlKind::List, "ListBox2", 55, 1, 20, 19);
    users.enabled = false;
    form.Button("Button1", 60, 21, CommonTexts::Cancel).isCancel = true;
    auto show = [&] {
        lines.items.assign(model.Lines().begin(), model.Lines().end());
        // The last message is selected and the list is scrolled to show the final `h` lines: 25
        // lines in 18 rows give top 7, and 5 lines give top 0.
        lines.value = static_cast<int>(lines.items.size()) - 1;
        lines.top = std::max(0, static_cast<int>(lines.items.size()) - lines.h);
        users.items = model.Users();
        users.value = -1;
        const bool input = model.InputVisible();
        // The input row (addressee, text, Send, Give Item) is shown or hidden together, as the
        // model says.
        for (const char* name : {"Label1", "ComboBox1", "Edit1", "Button2", "Button3"})
            form.Get(name).visible = input;
        TControl& to = form.Get("ComboBox1");
        to.items = model.Addressees();
        to.value = model.Selection();
        // While input is shown, focus stays where it is unless nothing or Cancel has it, in which
        // case it goes to the text line; without input, Cancel takes focus.
        form.Focus(input ? (form.Focused().empty() || form.Focused() == "Button1" ? "Edit1" : form.Focused())
                         : "Button1");
    };
    show();
    form.Focus(model.InputVisible() ? "Edit1" : "Button1");
    // The chat clock runs on while the Give Item window or a message box sits over the chat.
    struct TClockGuard {
        TTermHost& host;
        ~TClockGuard() { host.clockBelow = {}; }
    } clockGuard{*this};
    // While another window covers the chat, this callback does the ticking and redrawing every
    // ChatClockPeriodMs.
    clockBelow = {ChatClockPeriodMs, [&] {
                      model.Tick();
                      show();
                  }};
    for (;;) {
        // Run is given the clock period, so a quiet period ends in a Tick event instead of waiting
        // for a key.
        const TFormEvent event = form.Run(*this, ChatClockPeriodMs);
        if (event.action == TFormEvent::Close || event.Clicked("Button1"))
            break;
        // A tick, like the handled actions below, falls through to the CloseRequested check and a
        // redraw.
        if (event.action == TFormEvent::Tick) {
            model.Tick();
        } else if (event.action == TFormEvent::Change && event.control == "ComboBox1") {
            model.Select(form.Get("ComboBox1").value);
        } else if (event.Clicked("Button2") || (event.action == TFormEvent::Activate && event.control == "Edit1")) {
            // With the input row hidden, Send and Enter do nothing and skip the redraw.
            if (!model.InputVisible())
                continue;
            // The input line is emptied once its line is sent, as on the desktop.
            const std::string line = form.Get("Edit1").text;
            form.Get("Edit1").text.clear();
            model.Send(line);
        } else if (event.Clicked("Button3")) {
            model.GiveItem();
        } else {
            // Events not handled here skip the close check and the redraw.
            continue;
        }
        // Any handled action, the clock included, can make the model ask for the window to close.
        if (model.CloseRequested())
            break;
        show();
    }
    model.Deactivate();
}

// Shows the monsters the model has sensed with their ticks and one button for each power offered.
// Cancel or Close just returns, while a power button closes the window first and then casts on the
// ticked monsters.
void TTermFrontend::RunMindcraftWindow(TMindcraftModel& model)
{
    TForm form(MindcraftTexts::Title, 70, 24);
    // The open state is held in an optional so it can be ended before the cast, with the function
    // still running.
    std::optional<TForm::TOpen> open;
    open.emplace(*this, form);
    form.Label("Label1", 1, 0, model.Heading(), 66).h = 2;
    const bool listShown = model.ListShown();
    form.Group("GroupBox1", 0, 2, 68, 16, MindcraftTexts::Monsters);
    TControl& list = form.Add(TControlKind::CheckList, "CheckListBox1", 1, 3, 66, 14);
    for (const TSensedMonster& entry : model.Entries())
        list.items.push_back(entry.text);
    TControl& all = form.Add(TControlKind::CheckBox, "CheckBox1", 1, 18, 30);
    all.text = MindcraftTexts::CheckAll;
    form.Label("Label2", 34, 18, "", 34);
    for (const char* name : {"GroupBox1", "CheckListBox1", "CheckBox1", "Label2"})
        form.Get(name).visible = listShown;
    // Only offered powers move `x` on; hidden buttons are still added at the current `x`, and
    // Cancel goes one column past the last visible one.
    int x = 1;
    for (const TPowerButton& b : MindcraftPowerButtons) {
        TControl& button = form.Button(b.name, x, 20, PowerName(b.power));
        button.visible = model.Offered(b.power);
        if (button.visible)
            x += button.w + 1;
    }
    form.Button("Button5", x + 1, 20, CommonTexts::Cancel).isCancel = true;
    form.Focus(listShown ? "CheckListBox1" : "Button5");
    for (;;) {
        // The ticks, the Check All box and the cast time as the model keeps them.
        list.ticks.clear();
        for (int i = 0; i < static_cast<int>(list.items.size()); ++i)
            list.ticks.push_back(model.Ticked(i));
        all.checked = model.CheckAllTicked();
        SetText(form, "Label2", model.CastTime());
        const TFormEvent event = form.Run(*this);
        if (event.action == TFormEvent::Close || event.Clicked("Button5"))
            return;
        if (event.action == TFormEvent::Change && event.control == "CheckBox1") {
            // After Check All the loop starts over and redraws the ticks from the model.
            model.CheckAll(all.checked);
            continue;
        }
        if (event.action == TFormEvent::Change && event.control == "CheckListBox1") {
            // Only entries whose tick differs from the model's are sent to it, one Tick call each.
            for (int i = 0; i < static_cast<int>(list.ticks.size()); ++i)
                if (list.ticks[i] != model.Ticked(i))
                    model.Tick(i, list.ticks[i]);
            continue;
        }
        for (const TPowerButton& b : MindcraftPowerButtons)
            if (event.Clicked(b.name)) {
                // The window is hidden while the cast runs its turns on the main screen.
                open.reset();
                // The ticked entries are read from the model after the window has closed, and the
                // function returns without reopening it.
                model.Cast(b.power, model.TickedEntries());
                return;
            }
    }
}

// Lays out the editor's groups, each a list or a text field with a Set button, and leaves the work
// to PressEditorButton. Changing a list or pressing a button refreshes only the value fields the
// model names, so typed values in the other fields are kept.
void TTermFrontend::RunEditorWindow(TEditorModel& model)
{
    TForm form(TEditorModel::WindowCaption(), 78, 25);
    TForm::TOpen open(*this, form);
    // Each edit takes its control name and length limit from the model's field description.
    auto edit = [&](const TEditorEdit& field, int x, int y, int w, const std::string& text) -> TControl& {
        return Edit(form, field.name, x, y, w, text, field.maxLength);
    };
    form.Group("GroupBox1", 0, 0, 40, 3, EditorTexts::Quests);
    Select(form, "ComboBox1", 1, 1, 24, model.QuestTitles(), 0);
    edit(EditorEdits::QuestStatus, 26, 1, 4, "");
    form.Button("Button2", 31, 1, EditorTexts::Set);
    form.Group("GroupBox2", 40, 0, 36, 3, EditorTexts::Teleport);
    form.Label("Label1", 41, 1, EditorTexts::X);
    edit(EditorEdits::Column, 44, 1, 4, "");
    form.Label("Label2", 49, 1, EditorTexts::Y);
    edit(EditorEdits::Row, 52, 1, 4, "");
    form.Button("Button3", 58, 1, EditorTexts::Set);
    form.Group("GroupBox3", 0, 3, 40, 3, EditorTexts::JumpTo);
    // The jump list starts at the choice the model gives.
    Select(form, "ComboBox2", 1, 4, 30, TEditorModel::LevelNames(), model.JumpListStart());
    form.Button("Button4", 32, 4, EditorTexts::Set);
    form.Group("GroupBox8", 40, 3, 36, 3, EditorTexts::Other);
    Select(form, "ComboBox9", 41, 4, 12, TEditorModel::OtherNames(), 0);
    edit(EditorEdits::Other, 54, 4, 12, "");
    form.Button("Button8", 67, 4, EditorTexts::Set);
    form.Group("GroupBox4", 0, 6, 76, 8, EditorTexts::PlayerCharacter);
    form.Label("GroupBox5", 1, 7, EditorTexts::CommonInfo);
    edit(EditorEdits::Name, 1, 8, 22, model.NameText());
    Select(form, "ComboBox3", 24, 8, 14, TEditorModel::RaceNames(), model.Race());
    Select(form, "ComboBox4", 39, 8, 14, TEditorModel::ClassNames(), model.Class());
    Select(form, "ComboBox5", 54, 8, 12, TEditorModel::SexNames(), model.Sex());
    form.Button("Button9", 67, 8, EditorTexts::Set);
    form.Label("GroupBox6", 1, 9, CommonTexts::Attributes);
    Select(form, "ComboBox6", 1, 10, 8, TEditorModel::AttributeNames(), 0);
    edit(EditorEdits::Attribute, 10, 10, 5, "");
    form.Button("Button5", 16, 10, EditorTexts::Set);
    Select(form, "ComboBox7", 26, 10, 16, TEditorModel::PointNames(), 0);
    edit(EditorEdits::Points, 43, 10, 5, "");
    form.Button("Button6", 49, 10, EditorTexts::Set);
    form.Label("GroupBox7", 1, 11, CommonTexts::Skills);
    Select(form, "ComboBox8", 1, 12, 24, TEditorModel::SkillNames(), 0);
    edit(EditorEdits::Skill, 26, 12, 8, "");
    form.Button("Button7", 35, 12, EditorTexts::Set);
    form.Group("GroupBox9", 0, 14, 76, 8, EditorTexts::Item);
    form.Label("LabelName", 1, 15, EditorTexts::ItemName);
    // The item fields begin with a default-built TItemFields, not with any item of the game.
    const TItemFields defaults;
    edit(EditorEdits::ItemName, 8, 15, 22, defaults.name);
    // The item's number fields in the core's order and columns.
    for (std::size_t i = 0; i < EditorItemFields.size(); ++i) {
        const TEditorItemField& f = EditorItemFields[i];
        // Fields from index EditorItemFirstColumn on go into the second column at x 26, starting
        // again at row 16: with a first-column count of 4, field 5 sits at column 26, row 17.
        const bool second = i >= EditorItemFirstColumn;
        const int x = second ? 26 : 1;
        const int y = 16 + static_cast<int>(second ? i - EditorItemFirstColumn : i);
        form.Label(std::string("Label") + f.edit.name, x, y, f.label);
        // Each field's starting text is read through its member pointer into the defaults.
        edit(f.edit, x + 11, y, 5, defaults.*f.text);
    }
    form.Button("Button10", 60, 15, EditorTexts::Generate);
    form.Button("Button11", 1, 22, EditorTexts::OpenMap);
    form.Button("Button12", 15, 22, EditorTexts::KillAll);
    form.Button("Button13", 32, 22, EditorTexts::HaraKiri);
    TControl& close = form.Button("Button1", 60, 22, model.CloseCaption());
    // Close is both default and cancel, so Enter and Escape both end the window through it.
    close.isDefault = close.isCancel = true;
    auto value = [&](const char* name) { return form.Get(name).value; };
    // The value fields the game's values are shown in afresh (TEditorModel::RefreshedFields);
    // the others keep what the player typed.
    auto refresh = [&](unsigned fields) {
        if (fields & efQuestStatus)
            SetText(form, EditorEdits::QuestStatus.name, model.QuestStatusText(value("ComboBox1")));
        if (fields & efPosition) {
            SetText(form, EditorEdits::Column.name, model.ColumnText());
            SetText(form, EditorEdits::Row.name, model.RowText());
        }
        if (fields & efAttribute)
            SetText(form, EditorEdits::Attribute.name, model.AttributeText(value("ComboBox6")));
        if (fields & efPoints)
            SetText(form, EditorEdits::Points.name, model.PointsText(value("ComboBox7")));
        if (fields & efSkill)
            SetText(form, EditorEdits::Skill.name, model.SkillText(value("ComboBox8")));
        if (fields & efOther)
            SetText(form, EditorEdits::Other.name, model.OtherText(value("ComboBox9")));
        close.text = model.CloseCaption();
        // The caption can change, so the button is resized to it: a 5-character caption gives
        // width 9.
        close.w = static_cast<int>(close.text.size()) + 4;
    };
    // On opening, every value field shows the game's value.
    refresh(TEditorModel::AllValueFields);
    form.Focus("Button1");
    for (;;) {
        const TFormEvent event = form.Run(*this);
        if (event.action == TFormEvent::Close || event.Clicked("Button1"))
            return;
        // Change events on other controls (edits) refresh nothing.
        if (event.action == TFormEvent::Change) {
            // A new choice in a list shows its group's fields afresh.
            const struct {
                const char* list;
                TEditorList kind;
            } lists[] = {{"ComboBox1", elQuests}, {"ComboBox6", elAttributes}, {"ComboBox7", elPointKinds},
                         {"ComboBox8", elSkills}, {"ComboBox9", elOthers}};
            for (const auto& l : lists)
                if (event.control == l.list)
                    refresh(TEditorModel::RefreshedFieldsOfList(l.kind));
            continue;
        }
        if (event.action != TFormEvent::Click)
            continue;
        // The controls are read through these callbacks at press time, so the button sees the
        // current lists and typed text.
        const TEditorControls controls{
            [&](std::string_view list) { return value(std::string(list).c_str()); },
            [&](std::string_view edit) { return form.Get(std::string(edit)).text; }};
        // An empty result means no editor button was handled, and nothing is refreshed.
        const std::optional<TEditorButton> button = PressEditorButton(model, event.control, controls);
        if (!button)
            continue;
        if (model.CloseRequested())
            return;
        // Only the fields the pressed button names are refreshed, then the whole screen is
        // redrawn, because the button may have changed the game under the window.
        refresh(TEditorModel::RefreshedFields(*button));
        Repaint();
    }
}
