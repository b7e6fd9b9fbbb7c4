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
#include "game/editor_model.h"
#include "game/game.h"
#include "game/inventory_model.h"
#include "game/mindcraft.h"
#include "game/options.h"
#include "game/pick_up_model.h"
#include "game/soundtrack.h"
#include "game/window_texts.h"
#include "talk/chat.h"
#include "talk/gift.h"
#include "term/term_frontend.h"

namespace {

// The chat's clock: one tick a second.
constexpr int ChatTickMs = 1000;

std::vector<std::string> Words(const char* (*word)(int), int count)
{
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i)
        words.push_back(word(i));
    return words;
}

TControl& Select(TForm& form, const std::string& name, int x, int y, int w, std::vector<std::string> items, int value)
{
    TControl& c = form.Add(TControlKind::Select, name, x, y, w);
    c.items = std::move(items);
    c.value = value;
    return c;
}

TControl& Edit(TForm& form, const std::string& name, int x, int y, int w, const std::string& text, int maxLength)
{
    TControl& c = form.Add(TControlKind::Edit, name, x, y, w);
    c.text = text;
    c.maxLength = maxLength;
    return c;
}

void SetText(TForm& form, const std::string& name, const std::string& text) { form.Get(name).text = text; }

// A text of short lines ("ST:13", "DX:11", ...) set side by side in columns of the widest
// line, as many to a row as `width` holds.
std::string SideBySide(const std::string& text, int width)
{
    std::vector<std::string> lines;
    std::size_t start = 0, widest = 1;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        widest = std::max(widest, lines.back().size());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const int perRow = std::max(1, (width + 2) / static_cast<int>(widest + 2));
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += i % perRow == 0 ? "\n" : "  ";
        std::string cell = lines[i];
        if (i % perRow != static_cast<std::size_t>(perRow - 1) && i + 1 < lines.size())
            cell.resize(widest, ' ');
        out += cell;
    }
    return out;
}

} // namespace

bool TTermFrontend::RunGenerateWindow(TGenerateModel& model)
{
    TGenerateView view = model.Roll(0, 0, 0);
    TForm form(GenerateTexts::Title, 78, 23);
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
        if (event.action == TFormEvent::Close || event.Clicked("Button3"))
            return false;
        if (event.Clicked("Button1")) {
            model.name = form.Get("Edit1").text;
            return true;
        }
        const bool listChanged = event.action == TFormEvent::Change &&
                                 (event.control == "ComboBox1" || event.control == "ComboBox2" ||
                                  event.control == "ComboBox3");
        if (listChanged || event.Clicked("Button2")) {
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

bool TTermFrontend::RunSettingsWindow(TOptionsModel& model)
{
    std::vector<std::string> titles;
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
    form.Get("Label2").text = SettingsTexts::Min;
    form.Get("Label3").text = SettingsTexts::Max;
    form.Group("GroupBox2", 0, 3, 62, 4, SettingsTexts::Sound);
    form.Label("Label4", 2, 4, SettingsTexts::Volume);
    form.Label("Label5", 10, 4, SettingsTexts::Min);
    TControl& volume = form.Add(TControlKind::Range, "TrackBar2", 14, 4, 40);
    volume.maximum = 255;
    volume.value = model.VolumeBarPosition();
    form.Label("Label6", 55, 4, SettingsTexts::Max);
    Select(form, "ComboBox1", 2, 5, 36, titles, 0);
    form.Button("Button3", 42, 5, SettingsTexts::MusicTest);
    form.Group("RadioGroup1", 0, 7, 62, 3, SettingsTexts::Screenshot);
    TControl& formats = form.Add(TControlKind::Radio, "RadioGroup1Items", 2, 8, 58);
    formats.items.assign(SettingsTexts::ScreenshotFormats.begin(), SettingsTexts::ScreenshotFormats.end());
    formats.value = model.ScreenshotFormat();
    form.Group("GroupBox3", 0, 10, 62, 6, SettingsTexts::NotebookKeys);
    TControl& keys = form.Add(TControlKind::Radio, "RadioButtons", 2, 11, 20, 2);
    keys.items = {SettingsTexts::StandardKeys, SettingsTexts::InterfaceIIKeys};
    keys.value = model.InterfaceII() ? 1 : 0;
    form.Label("Keypad", 30, 11, "", 12).h = 3;
    form.Button("Button1", 20, 16, CommonTexts::Ok).isDefault = true;
    form.Button("Button2", 30, 16, CommonTexts::Cancel).isCancel = true;
    form.Focus("Button1");
    for (;;) {
        const std::array<std::string, 9> keypad = KeypadLabels(form.Get("RadioButtons").value == 1);
        std::string grid;
        for (int i = 0; i < 9; ++i)
            grid += keypad[i] + (i % 3 == 2 ? (i < 8 ? "\n" : "") : " ");
        SetText(form, "Keypad", grid);
        const TFormEvent event = form.Run(*this);
        if (event.action == TFormEvent::Close || event.Clicked("Button2")) {
            model.Cancel();
            return false;
        }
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
        if (event.action == TFormEvent::Change && event.control == "TrackBar2")
            model.VolumeMoved(volumeBar);
        else if (event.Clicked("Button3"))
            model.MusicTest(volumeBar, form.Get("ComboBox1").value);
    }
}

void TTermFrontend::RunInventoryWindow(TInventoryModel& model)
{
    TInventoryView view = model.Refresh();
    TForm form(InventoryTexts::Title, 78, 25);
    TForm::TOpen open(*this, form);
    form.Group("GroupBox1", 0, 0, 40, 23, InventoryTexts::Backpack);
    form.Label("Label1", 2, 1, std::string(InventoryTexts::Items) + "  (Space ticks to " + InventoryTexts::Drop + ")");
    TControl& list = form.Add(TControlKind::CheckList, "CheckBoxes", 1, 2, 38, 20);
    list.markColour = EquippedItemColour;
    form.Group("GroupBox2", 40, 0, 36, 6, InventoryTexts::Equipment);
    for (int e = 0; e < EquipmentCount; ++e)
        form.Label("Label" + std::to_string(3 + e), 41, 1 + e, "", 34);
    form.Group("GroupBox3", 40, 6, 36, 15, InventoryTexts::PlayerCharacterInfo);
    form.Label("Label7", 41, 7, "", 34);
    form.Label("Label8", 41, 8, "", 17);
    form.Label("Label9", 58, 8, "", 17);
    form.Label("Label10", 41, 9, "", 17);
    form.Label("Label11", 58, 9, "", 17);
    form.Label("Label12", 41, 10, "", 17);
    form.Label("Label13", 58, 10, "", 17);
    form.Label("Label15", 41, 11, "", 17);
    form.Label("Label16", 58, 11, "", 17);
    form.Label("Label17", 41, 12, "", 17);
    form.Label("Label19", 58, 12, "", 17);
    form.Label("Label18", 41, 13, "", 34);
    form.Label("Label14", 41, 14, "", 34).h = 2;
    form.Label("Label20", 41, 16, "", 34).h = 4;
    form.Button("Button1", 41, 21, InventoryTexts::Use);
    form.Button("Button2", 49, 21, InventoryTexts::Drop);
    form.Button("Button3", 58, 21, InventoryTexts::Close).isCancel = true;
    auto show = [&] {
        list.items.clear();
        list.itemEnabled.clear();
        list.itemMarked.clear();
        for (const TBackpackSlotView& slot : view.slots) {
            list.items.push_back(slot.caption);
            list.itemEnabled.push_back(slot.enabled);
            list.itemMarked.push_back(slot.equipped);
        }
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
            if (model.Use(list.value)) {
                view = model.Refresh();
                show();
            } else {
                list.ticks.assign(BackpackSize, false);
            }
        } else if (event.Clicked("Button2")) {
            std::array<bool, BackpackSize> ticked{};
            for (int i = 0; i < BackpackSize && i < static_cast<int>(list.ticks.size()); ++i)
                ticked[i] = list.ticks[i];
            // Drop leaves the window's lists as they were, as on the desktop.
            model.Drop(ticked);
        }
    }
}

void TTermFrontend::RunPickUpWindow(TPickUpModel& model)
{
    const auto view = model.Activate();
    TForm form(PickUpTexts::Title, 60, 16);
    TForm::TOpen open(*this, form);
    form.Group("GroupBox1", 0, 0, 58, 12, PickUpTexts::Items);
    TControl& list = form.Add(TControlKind::CheckList, "CheckBoxes", 1, 1, 56, PileSlotCount);
    for (const TPileSlotView& slot : view) {
        list.items.push_back(slot.caption);
        list.itemEnabled.push_back(slot.enabled);
    }
    list.ticks.assign(PileSlotCount, false);
    // OK is the cancel button too: Escape takes the ticked items.
    TControl& ok = form.Button("Button1", 26, 12, CommonTexts::Ok);
    ok.isDefault = ok.isCancel = true;
    form.Focus("CheckBoxes");
    std::array<bool, PileSlotCount> ticked{};
    for (;;) {
        const TFormEvent event = form.Run(*this);
        if (event.action == TFormEvent::Close)
            break;
        if (event.Clicked("Button1")) {
            for (int i = 0; i < PileSlotCount; ++i)
                ticked[i] = list.ticks[i];
            break;
        }
    }
    model.Take(ticked);
}

bool TTermFrontend::RunGiveWindow(TGiveModel& model)
{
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
            if (list.value >= 0 && list.value < static_cast<int>(choices.size()))
                model.Give(choices[list.value].slot);
            return true;
        }
    }
}

void TTermFrontend::RunChatWindow(TChatModel& model)
{
    model.Activate();
    TForm form(ChatTexts::Title, 78, 25);
    TForm::TOpen open(*this, form);
    form.Group("GroupBox1", 0, 0, 54, 23, ChatTexts::Messages);
    TControl& lines = form.Add(TControlKind::List, "ListBox1", 1, 1, 52, 18);
    lines.enabled = false;
    form.Label("Label1", 1, 20, ChatTexts::To);
    Select(form, "ComboBox1", 5, 20, 47, {}, 0);
    Edit(form, "Edit1", 1, 21, 28, "", 255);
    form.Button("Button2", 30, 21, ChatTexts::Send).isDefault = true;
    form.Button("Button3", 39, 21, ChatTexts::GiveItem);
    form.Group("GroupBox2", 54, 0, 22, 21, ChatTexts::UsersInChat);
    TControl& users = form.Add(TControlKind::List, "ListBox2", 55, 1, 20, 19);
    users.enabled = false;
    form.Button("Button1", 60, 21, CommonTexts::Cancel).isCancel = true;
    auto show = [&] {
        lines.items.assign(model.Lines().begin(), model.Lines().end());
        lines.value = static_cast<int>(lines.items.size()) - 1;
        lines.top = std::max(0, static_cast<int>(lines.items.size()) - lines.h);
        users.items = model.Users();
        users.value = -1;
        const bool input = model.InputVisible();
        for (const char* name : {"Label1", "ComboBox1", "Edit1", "Button2", "Button3"})
            form.Get(name).visible = input;
        TControl& to = form.Get("ComboBox1");
        to.items = model.Addressees();
        to.value = model.Selection();
        form.Focus(input ? (form.Focused().empty() || form.Focused() == "Button1" ? "Edit1" : form.Focused())
                         : "Button1");
    };
    show();
    form.Focus(model.InputVisible() ? "Edit1" : "Button1");
    for (;;) {
        const TFormEvent event = form.Run(*this, ChatTickMs);
        if (event.action == TFormEvent::Close || event.Clicked("Button1"))
            break;
        if (event.action == TFormEvent::Tick) {
            model.Tick();
        } else if (event.action == TFormEvent::Change && event.control == "ComboBox1") {
            model.Select(form.Get("ComboBox1").value);
        } else if (event.Clicked("Button2") || (event.action == TFormEvent::Activate && event.control == "Edit1")) {
            if (!model.InputVisible())
                continue;
            model.Send(form.Get("Edit1").text);
            form.Get("Edit1").text.clear();
        } else if (event.Clicked("Button3")) {
            model.GiveItem();
        } else {
            continue;
        }
        if (model.CloseRequested())
            break;
        show();
    }
    model.Deactivate();
}

void TTermFrontend::RunMindcraftWindow(TMindcraftModel& model)
{
    struct TButton {
        const char* name;
        TPower power;
    };
    const TButton powers[] = {{"Button1", pwMindBlast}, {"Button2", pwSlowFiend},
                              {"Button3", pwWillBash}, {"Button4", pwCalmBeast}};
    TForm form(MindcraftTexts::Title, 70, 24);
    std::optional<TForm::TOpen> open;
    open.emplace(*this, form);
    form.Label("Label1", 1, 0, model.Heading(), 66).h = 2;
    const bool listShown = model.ListShown();
    form.Group("GroupBox1", 0, 2, 68, 16, MindcraftTexts::Monsters);
    TControl& monsters = form.Add(TControlKind::CheckList, "CheckListBox1", 1, 3, 66, 14);
    for (const TSensedMonster& entry : model.Entries())
        monsters.items.push_back(entry.text);
    monsters.ticks.assign(monsters.items.size(), false);
    form.Add(TControlKind::CheckBox, "CheckBox1", 1, 18, 30).text = MindcraftTexts::CheckAll;
    form.Label("Label2", 34, 18, "", 34);
    for (const char* name : {"GroupBox1", "CheckListBox1", "CheckBox1", "Label2"})
        form.Get(name).visible = listShown;
    int x = 1;
    for (const TButton& b : powers) {
        TControl& button = form.Button(b.name, x, 20, PowerName(b.power));
        button.visible = model.Offered(b.power);
        if (button.visible)
            x += button.w + 1;
    }
    form.Button("Button5", x + 1, 20, CommonTexts::Cancel).isCancel = true;
    form.Focus(listShown ? "CheckListBox1" : "Button5");
    for (;;) {
        TControl& checks = form.Get("CheckListBox1");
        int count = 0;
        bool every = !checks.ticks.empty();
        for (bool c : checks.ticks) {
            count += c ? 1 : 0;
            every = every && c;
        }
        form.Get("CheckBox1").checked = every;
        SetText(form, "Label2", listShown ? model.CastTime(count) : "");
        const TFormEvent event = form.Run(*this);
        if (event.action == TFormEvent::Close || event.Clicked("Button5"))
            return;
        if (event.action == TFormEvent::Change && event.control == "CheckBox1") {
            checks.ticks.assign(checks.items.size(), form.Get("CheckBox1").checked);
            continue;
        }
        for (const TButton& b : powers)
            if (event.Clicked(b.name)) {
                std::vector<int> entries;
                for (std::size_t i = 0; i < checks.ticks.size(); ++i)
                    if (checks.ticks[i])
                        entries.push_back(static_cast<int>(i));
                // The main screen shows the turns as they pass.
                // The window is hidden while the cast runs its turns on the main screen.
                open.reset();
                model.Cast(b.power, entries);
                return;
            }
    }
}

void TTermFrontend::RunEditorWindow(TEditorModel& model)
{
    TForm form(TEditorModel::WindowCaption(), 78, 25);
    TForm::TOpen open(*this, form);
    int level = model.CurrentLevel();
    if (level < 0 || level >= 100)
        level = 0;
    form.Group("GroupBox1", 0, 0, 40, 3, EditorTexts::Quests);
    Select(form, "ComboBox1", 1, 1, 24, model.QuestTitles(), 0);
    Edit(form, "Edit1", 26, 1, 4, "", 1);
    form.Button("Button2", 31, 1, EditorTexts::Set);
    form.Group("GroupBox2", 40, 0, 36, 3, EditorTexts::Teleport);
    form.Label("Label1", 41, 1, EditorTexts::X);
    Edit(form, "Edit2", 44, 1, 4, "", 2);
    form.Label("Label2", 49, 1, EditorTexts::Y);
    Edit(form, "Edit3", 52, 1, 4, "", 2);
    form.Button("Button3", 58, 1, EditorTexts::Set);
    form.Group("GroupBox3", 0, 3, 40, 3, EditorTexts::JumpTo);
    Select(form, "ComboBox2", 1, 4, 30, TEditorModel::LevelNames(), level);
    form.Button("Button4", 32, 4, EditorTexts::Set);
    form.Group("GroupBox8", 40, 3, 36, 3, EditorTexts::Other);
    Select(form, "ComboBox9", 41, 4, 12, TEditorModel::OtherNames(), 0);
    Edit(form, "Edit8", 54, 4, 12, "", 0);
    form.Button("Button8", 67, 4, EditorTexts::Set);
    form.Group("GroupBox4", 0, 6, 76, 8, EditorTexts::PlayerCharacter);
    form.Label("GroupBox5", 1, 7, EditorTexts::CommonInfo);
    Edit(form, "Edit4", 1, 8, 22, model.NameText(), 20);
    Select(form, "ComboBox3", 24, 8, 14, TEditorModel::RaceNames(), model.Race());
    Select(form, "ComboBox4", 39, 8, 14, TEditorModel::ClassNames(), model.Class());
    Select(form, "ComboBox5", 54, 8, 12, TEditorModel::SexNames(), model.Sex());
    form.Button("Button9", 67, 8, EditorTexts::Set);
    form.Label("GroupBox6", 1, 9, CommonTexts::Attributes);
    Select(form, "ComboBox6", 1, 10, 8, TEditorModel::AttributeNames(), 0);
    Edit(form, "Edit5", 10, 10, 5, "", 3);
    form.Button("Button5", 16, 10, EditorTexts::Set);
    Select(form, "ComboBox7", 26, 10, 16, TEditorModel::PointNames(), 0);
    Edit(form, "Edit6", 43, 10, 5, "", 3);
    form.Button("Button6", 49, 10, EditorTexts::Set);
    form.Label("GroupBox7", 1, 11, CommonTexts::Skills);
    Select(form, "ComboBox8", 1, 12, 24, TEditorModel::SkillNames(), 0);
    Edit(form, "Edit7", 26, 12, 8, "", 0);
    form.Button("Button7", 35, 12, EditorTexts::Set);
    form.Group("GroupBox9", 0, 14, 76, 7, EditorTexts::Item);
    form.Label("LabelName", 1, 15, EditorTexts::ItemName);
    const TItemFields defaults;
    Edit(form, "Edit18", 8, 15, 22, defaults.name, 20);
    struct TField {
        const char* label;
        const char* name;
        int maxLength;
        std::string TItemFields::*text;
    };
    const TField fields[] = {
        {EditorTexts::ItemSort, "Edit9", 1, &TItemFields::sort},
        {EditorTexts::ItemMaterial, "Edit11", 1, &TItemFields::material},
        {EditorTexts::ItemType, "Edit13", 1, &TItemFields::type},
        {EditorTexts::ItemCharge, "Edit15", 2, &TItemFields::count},
        {EditorTexts::ItemAc, "Edit17", 3, &TItemFields::ac},
        {EditorTexts::ItemMod1, "Edit10", 3, &TItemFields::mod1},
        {EditorTexts::ItemMod2, "Edit12", 3, &TItemFields::mod2},
        {EditorTexts::ItemDice1, "Edit14", 1, &TItemFields::dice1},
        {EditorTexts::ItemDice2, "Edit16", 2, &TItemFields::dice2},
    };
    for (int i = 0; i < 9; ++i) {
        const int x = 1 + (i % 3) * 25, y = 16 + i / 3;
        form.Label(std::string("Label") + fields[i].name, x, y, fields[i].label);
        Edit(form, fields[i].name, x + 11, y, 5, defaults.*fields[i].text, fields[i].maxLength);
    }
    form.Button("Button10", 60, 15, EditorTexts::Generate);
    form.Button("Button11", 1, 22, EditorTexts::OpenMap);
    form.Button("Button12", 15, 22, EditorTexts::KillAll);
    form.Button("Button13", 32, 22, EditorTexts::HaraKiri);
    TControl& close = form.Button("Button1", 60, 22, model.CloseCaption());
    close.isDefault = close.isCancel = true;
    // The value fields show what the game holds now.
    auto refresh = [&] {
        SetText(form, "Edit1", model.QuestStatusText(form.Get("ComboBox1").value));
        SetText(form, "Edit2", model.ColumnText());
        SetText(form, "Edit3", model.RowText());
        SetText(form, "Edit5", model.AttributeText(form.Get("ComboBox6").value));
        SetText(form, "Edit6", model.PointsText(form.Get("ComboBox7").value));
        SetText(form, "Edit7", model.SkillText(form.Get("ComboBox8").value));
        SetText(form, "Edit8", model.OtherText(form.Get("ComboBox9").value));
        TControl& closeButton = form.Get("Button1");
        closeButton.text = model.CloseCaption();
        closeButton.w = static_cast<int>(closeButton.text.size()) + 4;
    };
    refresh();
    form.Focus("Button1");
    for (;;) {
        const TFormEvent event = form.Run(*this);
        if (event.action == TFormEvent::Close || event.Clicked("Button1"))
            return;
        if (event.action == TFormEvent::Change && event.control.rfind("ComboBox", 0) == 0) {
            refresh();
            continue;
        }
        if (event.action != TFormEvent::Click)
            continue;
        const std::string& b = event.control;
        auto text = [&](const char* name) { return form.Get(name).text; };
        auto value = [&](const char* name) { return form.Get(name).value; };
        if (b == "Button2") {
            model.SetQuestStatus(value("ComboBox1"), text("Edit1"));
        } else if (b == "Button3") {
            model.Teleport(text("Edit2"), text("Edit3"));
        } else if (b == "Button4") {
            model.Jump(value("ComboBox2"));
        } else if (b == "Button9") {
            model.SetCommon(text("Edit4"), value("ComboBox3"), value("ComboBox4"), value("ComboBox5"));
        } else if (b == "Button5") {
            model.SetAttribute(value("ComboBox6"), text("Edit5"));
        } else if (b == "Button6") {
            model.SetPoints(value("ComboBox7"), text("Edit6"));
        } else if (b == "Button7") {
            model.SetSkill(value("ComboBox8"), text("Edit7"));
        } else if (b == "Button8") {
            model.SetOther(value("ComboBox9"), text("Edit8"));
        } else if (b == "Button10") {
            TItemFields item;
            item.name = text("Edit18");
            for (const TField& f : fields)
                item.*f.text = text(f.name);
            model.Generate(item);
        } else if (b == "Button11") {
            model.OpenMap();
        } else if (b == "Button12") {
            model.KillAll();
        } else if (b == "Button13") {
            model.HaraKiri();
        }
        if (model.CloseRequested())
            return;
        refresh();
        Repaint();
    }
}
