// The game editor window's model on the running game.
#include "game/windows/editor_model.h"

#include <limits>

#include "editor/game_editor.h"
#include "game/game.h"
#include "items/item.h"
#include "persist/game_clock.h"
#include "persist/high_scores.h"
#include "play/travel.h"

namespace {

// game.Random(7) indexes this array, so the draw must fall in 0..6 to match the seven captions.
constexpr std::array<const char*, 7> CloseCaptions = {
    "Marvellous!", "Great!", "Nice!", "OK", "Lovely!", "Outstanding!", "Good!"};
constexpr const char* RefusalCaption = "Game editor";
// Names the refusal gives each field ("The column must be a whole number from 0 to 79.").
namespace field {
constexpr const char* QuestStatus = "The quest status";
constexpr const char* Column = "The column";
constexpr const char* Row = "The row";
constexpr const char* Attribute = "The attribute";
constexpr const char* Points = "The points";
constexpr const char* Skill = "The skill";
constexpr const char* Speed = "The speed";
constexpr const char* Gold = "The gold";
constexpr const char* Sort = "TItmSort";
constexpr const char* Material = "TMadeof";
constexpr const char* Type = "Itemtype";
constexpr const char* Count = "Charge";
constexpr const char* Ac = "AC";
constexpr const char* Mod1 = "Mod1";
constexpr const char* Mod2 = "Mod2";
constexpr const char* Dice1 = "Dice1";
constexpr const char* Dice2 = "Dice2";
} // namespace field

// Ranges of the fields: what the record can hold and the rest of the game can work with.
constexpr long long MaxQuality = 999;
// The status field holds one digit: past 3 a quest's givers are silent on it and the quest
// screen leaves it out, which is how a quest is put aside.
constexpr long long MaxQuestStatus = 9;
constexpr long long MinBaseDelay = 1;  // a delay of 0 or less would stall the turn cycle
constexpr long long MaxBaseDelay = 99999;
// Gold is capped at the int32 maximum, so the cast to std::int32_t in SetOther keeps the value.
constexpr long long MaxGold = std::numeric_limits<std::int32_t>::max();

// Negative indexes are rejected before the cast to std::size_t, which would otherwise wrap them to
// a huge size that could pass.
bool InList(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

} // namespace

TEditorModel::TEditorModel(TGame& game) : m_game(game)
{
    // Takes one draw from the game's random source, so opening the editor advances the same
    // sequence the game uses.
    m_closeCaption = CloseCaptions[static_cast<std::size_t>(game.Random(7))];
}

// The fields the window reads again after a button acts. Buttons not listed (Jump, Generate,
// OpenMap and the rest) refresh nothing.
unsigned TEditorModel::RefreshedFields(TEditorButton button)
{
    switch (button) {
    case ebSetQuest: return efQuestStatus;
    case ebTeleport: return efPosition;
    case ebSetAttribute: return efAttribute;
    case ebSetPoints: return efPoints;
    case ebSetSkill: return efSkill;
    case ebSetOther: return efOther;
    default: return efNone;
    }
}

// Attributes and point kinds both refresh efAttribute | efPoints. A value outside the enumerators
// falls through to efNone.
unsigned TEditorModel::RefreshedFieldsOfList(TEditorList list)
{
    switch (list) {
    case elQuests: return efQuestStatus;
    case elAttributes:
    case elPointKinds: return efAttribute | efPoints;
    case elSkills: return efSkill;
    case elOthers: return efOther;
    }
    return efNone;
}

const char* TEditorModel::WindowCaption() { return "RERADAZARA-32 a freeware editor for Vestmoor :-)"; }

// Quests with an empty title are left out, so a list index is not a quest index; QuestOfTitle maps
// it back.
std::vector<std::string> TEditorModel::QuestTitles() const
{
    std::vector<std::string> titles;
    for (const TQuest& quest : m_game.world.quests)
        if (!quest.title.empty())
            titles.push_back(quest.title);
    return titles;
}

std::vector<std::string> TEditorModel::LevelNames() { return EditorLevelNames(); }

std::vector<std::string> TEditorModel::RaceNames() { return {"Human", "Elf", "Orc", "Troll"}; }
std::vector<std::string> TEditorModel::ClassNames() { return {"Fighter", "Mage", "Mindcrafter", "Barbarian"}; }
std::vector<std::string> TEditorModel::SexNames() { return {"Male", "Female"}; }
std::vector<std::string> TEditorModel::AttributeNames() { return {AttributeWords.begin(), AttributeWords.end()}; }

// Each word W becomes "W / MaxW", matching SetPoints, which sets the current and maximum points
// together.
std::vector<std::string> TEditorModel::PointNames()
{
    std::vector<std::string> names;
    for (const char* word : PointWords)
        names.push_back(std::string(word) + " / Max" + word);
    return names;
}

std::vector<std::string> TEditorModel::SkillNames()
{
    return {"Close Combat", "Range Combat", "Sorcery", "Mindcraft"};
}

std::vector<std::string> TEditorModel::OtherNames() { return {"Speed", "Gold"}; }

std::string TEditorModel::QuestStatusText(int titleIndex) const
{
    int q = QuestOfTitle(m_game.world.quests, titleIndex);
    // Gives empty text when the title index matches no quest.
    return q < 0 ? std::string() : std::to_string(m_game.world.quests[q].status);
}

std::string TEditorModel::ColumnText() const { return std::to_string(m_game.world.pc.column); }
std::string TEditorModel::RowText() const { return std::to_string(m_game.world.pc.row); }
int TEditorModel::CurrentLevel() const { return m_game.world.dungeon.CurrentLevel; }

int TEditorModel::JumpListStart() const
{
    const int level = CurrentLevel();
    // A current level outside 0..LevelCount-1 starts the jump list at entry 0.
    return level >= 0 && level < LevelCount ? level : 0;
}
std::string TEditorModel::NameText() const { return m_game.world.pc.Name(); }
int TEditorModel::Race() const { return m_game.world.pc.race; }
int TEditorModel::Class() const { return m_game.world.pc.pcClass; }
int TEditorModel::Sex() const { return m_game.world.pc.sex; }

std::string TEditorModel::AttributeText(int index) const
{
    // Indexes 0..3 are added to qlStrength, so the four attributes are read as consecutive
    // qualities from there. Any other index gives empty text.
    return InList(index, 4) ? std::to_string(m_game.world.pc.Quality(qlStrength + index)) : std::string();
}

std::string TEditorModel::PointsText(int index) const
{
    return InList(index, 2) ? std::to_string(m_game.world.pc.Points(index)) : std::string();
}

std::string TEditorModel::SkillText(int index) const
{
    return InList(index, 4) ? std::to_string(m_game.world.pc.Skill(index)) : std::string();
}

std::string TEditorModel::OtherText(int index) const
{
    const TPC& pc = m_game.world.pc;
    // Shows ActionDelay(), while SetOther(0) writes baseActionDelay.
    if (index == 0)
        return std::to_string(pc.ActionDelay());
    if (index == 1)
        return std::to_string(pc.gold);
    return {};
}

// On refusal it shows a message box naming the field and its range, for example "The row" with
// MapTopRow..MapBottomRow. The function then returns false, and the caller leaves the character
// untouched.
bool TEditorModel::ReadField(const std::string& text, long long fallback, long long min,
                             long long max, const char* what, long long& value)
{
    if (ReadEditorNumber(text, fallback, min, max, value))
        return true;
    m_game.frontend.ShowMsgBox(EditorRefusalText(what, min, max), RefusalCaption, mbOk);
    return false;
}

bool TEditorModel::SetQuestStatus(int titleIndex, const std::string& text)
{
    // The recorded op is built from the raw inputs before any check, so refused calls go through
    // it as well; each setter below does the same.
    TRecordedOp op(m_game.recording.Log(), rt::EditorQuest, titleIndex, text);
    int q = QuestOfTitle(m_game.world.quests, titleIndex);
    long long status;
    // The quest is looked up first. The status must be qsNotTaken..9, so the cast to std::uint8_t
    // keeps it.
    if (q < 0 || !ReadField(text, 0, qsNotTaken, MaxQuestStatus, field::QuestStatus, status))
        return false;
    m_game.world.quests[q].status = static_cast<std::uint8_t>(status);
    return true;
}

bool TEditorModel::Teleport(const std::string& columnText, const std::string& rowText)
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorTeleport, columnText, rowText);
    TPC& pc = m_game.world.pc;
    long long column, row;
    // The character stays on the map rows: the rows above and below belong to the messages
    // and the status lines.
    if (!ReadField(columnText, pc.column, 0, MapColumns - 1, field::Column, column) ||
        !ReadField(rowText, pc.row, MapTopRow, MapBottomRow, field::Row, row))
        return false;
    pc.SetPosition(static_cast<int>(column), static_cast<int>(row));
    m_game.Repaint();
    return true;
}

bool TEditorModel::Jump(int levelIndex)
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorJump, levelIndex);
    // Only indexes 0..LevelCount-1 reach JumpToLevel.
    if (!InList(levelIndex, LevelCount))
        return false;
    TPlay play = m_game.Play();
    JumpToLevel(play, levelIndex);
    return true;
}

bool TEditorModel::SetCommon(const std::string& name, int race, int cls, int sex)
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorCommon, name, race, cls, sex);
    // All three choices are checked before anything is written, so a bad choice also leaves the
    // name unchanged.
    if (!InList(race, RaceCount) || !InList(cls, ClassCount) || !InList(sex, SexCount))
        return false;
    TPC& pc = m_game.world.pc;
    pc.race = static_cast<std::uint8_t>(race);
    pc.pcClass = static_cast<std::uint8_t>(cls);
    pc.sex = static_cast<std::uint8_t>(sex);
    pc.SetName(name);
    m_game.Repaint();
    return true;
}

bool TEditorModel::SetAttribute(int index, const std::string& text)
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorAttribute, index, text);
    long long value;
    if (!InList(index, 4) || !ReadField(text, 1, 0, MaxQuality, field::Attribute, value))
        return false;
    m_game.world.pc.SetQuality(qlStrength + index, static_cast<std::int32_t>(value));
    m_game.Repaint();
    return true;
}

bool TEditorModel::SetPoints(int index, const std::string& text)
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorPoints, index, text);
    long long value;
    // Hit points at least 1: a character without them is dead in all but name. Mind points
    // may be 0, as fighters, barbarians and trolls begin.
    const long long least = index == 0 ? 1 : 0;
    if (!InList(index, 2) || !ReadField(text, 1, least, MaxQuality, field::Points, value))
        return false;
    m_game.world.pc.SetPoints(index, static_cast<std::int32_t>(value));
    m_game.world.pc.SetMaxPoints(index, static_cast<std::int32_t>(value));
    m_game.Repaint();
    return true;
}

bool TEditorModel::SetSkill(int index, const std::string& text)
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorSkill, index, text);
    long long value;
    if (!InList(index, 4) || !ReadField(text, 0, 0, MaxQuality, field::Skill, value))
        return false;
    m_game.world.pc.SetSkill(index, static_cast<std::int32_t>(value));
    return true;
}

bool TEditorModel::SetOther(int index, const std::string& text)
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorOther, index, text);
    long long value;
    TPC& pc = m_game.world.pc;
    // Speed is written as the base delay, 1..99999; gold below is set without a repaint.
    if (index == 0) {
        if (!ReadField(text, 0, MinBaseDelay, MaxBaseDelay, field::Speed, value))
            return false;
        pc.baseActionDelay = static_cast<std::int32_t>(value);
        m_game.Repaint();
        return true;
    }
    if (index == 1) {
        if (!ReadField(text, 0, 0, MaxGold, field::Gold, value))
            return false;
        pc.gold = static_cast<std::int32_t>(value);
        return true;
    }
    return false;
}

bool TEditorModel::Generate(const TItemFields& fields)
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorGenerate, fields.name, fields.sort, fields.material, fields.type,
                    fields.count, fields.ac, fields.mod1, fields.mod2, fields.dice1, fields.dice2);
    long long sort, material, type, count, ac, mod1, mod2, dice1, dice2;
    // The sort is read first because the type's range depends on it through ItemTypeCount. If a
    // sort has 5 type words, the type must be 0..4.
    if (!ReadField(fields.sort, 0, 0, ItmSortCount - 1, field::Sort, sort) ||
        !ReadField(fields.material, 3, 0, MadeofCount - 1, field::Material, material))
        return false;
    // The type names a word of the chosen sort.
    if (!ReadField(fields.type, 7, 0, ItemTypeCount(static_cast<int>(sort)) - 1, field::Type, type) ||
        !ReadField(fields.count, 0, 0, 255, field::Count, count) ||
        !ReadField(fields.ac, 0, -99, 999, field::Ac, ac) ||
        !ReadField(fields.mod1, 19, -99, 999, field::Mod1, mod1) ||
        !ReadField(fields.mod2, 79, -99, 999, field::Mod2, mod2) ||
        !ReadField(fields.dice1, 2, 0, 9, field::Dice1, dice1) ||
        !ReadField(fields.dice2, 21, 0, 99, field::Dice2, dice2))
        return false;
    // Every value has already passed its range check; the count fits std::uint8_t because it is at
    // most 255.
    TItem item = MakeItem(fields.name, static_cast<TItmSort>(sort), static_cast<TMadeof>(material),
                          static_cast<std::uint8_t>(type), static_cast<std::int32_t>(mod1),
                          static_cast<std::int32_t>(mod2), static_cast<std::int32_t>(dice1),
                          static_cast<std::int32_t>(dice2), static_cast<std::uint8_t>(count),
                          static_cast<std::int32_t>(ac));
    TPlay play = m_game.Play();
    // The new item goes through PutItemAtFeet, at the character's cell.
    PutItemAtFeet(play, item);
    return true;
}

void TEditorModel::OpenMap()
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorOpenMap);
    // The repaint follows the reveal, so the newly known map shows at once.
    RevealLevel(m_game.world.CurrentLevel());
    m_game.Repaint();
}

void TEditorModel::KillAll()
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorKillAll);
    TPlay play = m_game.Play();
    KillAllMonsters(play);
}

void TEditorModel::HaraKiri()
{
    TRecordedOp op(m_game.recording.Log(), rt::EditorHaraKiri);
    // The close request is set before the death is recorded. The 0 passed to RecordHighScore takes
    // the place that CharacterDied fills with the character's experience.
    m_closeRequested = true;
    m_game.mode = gmDead;
    const TPC& pc = m_game.world.pc;
    RecordHighScore(m_game.hiTable, m_game.frontend, CheaterFirstLine(pc),
                    CheaterDeathLine(pc, m_game.world.dungeon.CurrentLevel), m_game.recording.DeathClock(), 0,
                    m_game.files);
    m_game.DrawDeathScreen();
}

void OpenEditor(TGame& game)
{
    // The model lives on this stack frame and holds a reference to game, so it must not be kept
    // after RunEditorWindow returns.
    TEditorModel model(game);
    game.frontend.RunEditorWindow(model);
}

namespace {

struct TEditorButtonName {
    const char* name;
    TEditorButton button;
};
// Control names map to actions without numeric order; Button9 sets the common fields.
constexpr TEditorButtonName EditorButtonNames[] = {
    {"Button2", ebSetQuest}, {"Button3", ebTeleport}, {"Button4", ebJump},
    {"Button9", ebSetCommon}, {"Button5", ebSetAttribute}, {"Button6", ebSetPoints},
    {"Button7", ebSetSkill}, {"Button8", ebSetOther}, {"Button10", ebGenerate},
    {"Button11", ebOpenMap}, {"Button12", ebKillAll}, {"Button13", ebHaraKiri},
};

} // namespace

std::optional<TEditorButton> PressEditorButton(TEditorModel& model, std::string_view button,
                                               const TEditorControls& controls)
{
    const TEditorButtonName* found = nullptr;
    // The search does not stop at a match, so if two entries shared a name, the later one would be
    // used.
    for (const TEditorButtonName& b : EditorButtonNames)
        if (button == b.name)
            found = &b;
    // An unknown control name calls nothing on the model.
    if (!found)
        return std::nullopt;
    const auto& choice = controls.choice;
    const auto& text = controls.text;
    // Each case reads its inputs by control name. The setters' results are dropped, so the pressed
    // button is returned whether or not the model accepted the input.
    switch (found->button) {
    case ebSetQuest: model.SetQuestStatus(choice("ComboBox1"), text(EditorEdits::QuestStatus.name)); break;
    case ebTeleport: model.Teleport(text(EditorEdits::Column.name), text(EditorEdits::Row.name)); break;
    case ebJump: model.Jump(choice("ComboBox2")); break;
    case ebSetCommon:
        model.SetCommon(text(EditorEdits::Name.name), choice("ComboBox3"), choice("ComboBox4"), choice("ComboBox5"));
        break;
    case ebSetAttribute: model.SetAttribute(choice("ComboBox6"), text(EditorEdits::Attribute.name)); break;
    case ebSetPoints: model.SetPoints(choice("ComboBox7"), text(EditorEdits::Points.name)); break;
    case ebSetSkill: model.SetSkill(choice("ComboBox8"), text(EditorEdits::Skill.name)); break;
    case ebSetOther: model.SetOther(choice("ComboBox9"), text(EditorEdits::Other.name)); break;
    case ebGenerate: {
        TItemFields item;
        item.name = text(EditorEdits::ItemName.name);
        // Each entry pairs a pointer to a TItemFields string member with its edit control, so one
        // loop fills every item field apart from the name.
        for (const TEditorItemField& f : EditorItemFields)
            item.*f.text = text(f.edit.name);
        model.Generate(item);
        break;
    }
    case ebOpenMap: model.OpenMap(); break;
    case ebKillAll: model.KillAll(); break;
    case ebHaraKiri: model.HaraKiri(); break;
    }
    return found->button;
}
