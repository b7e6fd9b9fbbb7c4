// The game editor window's controls and the editor operations behind them.
#include "ui/windows/editor_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "game/windows/editor_model.h"
#include "game/windows/window_texts.h"
#include "ui/game_text.h"

namespace {

// Each item is converted with FromGameText, in order.
QStringList Texts(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items)
        list << FromGameText(item);
    return list;
}

// A drop-down list 21 pixels high, filled once at construction, whose popup shows up to ten items
// before it scrolls.
QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& items,
                    int x, int y, int width)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(Texts(items));
    list->setMaxVisibleItems(10);
    list->setGeometry(x, y, width, 21);
    return list;
}

// The field's description gives the object name and the maximum length; a length of zero or less
// leaves QLineEdit's own limit. The edit starts with the text given, which is empty unless passed.
QLineEdit* MakeEdit(QWidget* parent, const TEditorEdit& field, int x, int y, int width,
                    const QString& text = {})
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(field.name);
    if (field.maxLength > 0)
        edit->setMaxLength(field.maxLength);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

// The default 33 x 21 size is that of the Set buttons. With autoDefault off, Enter in a field is
// not taken by whichever button last had focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x, int y,
                        int width = 33, int height = 21)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, width, height);
    button->setAutoDefault(false);
    return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* caption, int x, int y, int width, int height)
{
    auto* group = new QGroupBox(caption, parent);
    group->setGeometry(x, y, width, height);
    return group;
}

// The label sits 3 pixels below y, so its text lines up with the 21-pixel edit beside it, and
// adjustSize fits it to its text. A null name leaves the object name unset.
void MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(name);
    label->move(x, y + 3);
    label->adjustSize();
}

// The edit's text is converted to game text for the model.
std::string Text(const QLineEdit* edit) { return ToGameText(edit->text()); }

} // namespace

// The window has a fixed size, and every place is absolute. Controls inside a group are placed
// relative to that group, and groups nest inside the Player Character group.
TEditorWindow::TEditorWindow(TEditorModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName("Form12");
    setWindowTitle(TEditorModel::WindowCaption());
    setFixedSize(489, 328);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* quests = MakeGroup(this, EditorTexts::Quests, 4, 4, 240, 48);
    m_quests = MakeList(quests, "ComboBox1", m_model.QuestTitles(), 6, 18, 168);
    m_questStatus = MakeEdit(quests, EditorEdits::QuestStatus, 178, 18, 20);
    auto* setQuest = MakeButton(quests, "Button2", EditorTexts::Set, 202, 18);

    auto* teleport = MakeGroup(this, EditorTexts::Teleport, 248, 4, 116, 48);
    MakeLabel(teleport, "Label1", EditorTexts::X, 6, 18);
    m_column = MakeEdit(teleport, EditorEdits::Column, 20, 18, 24);
    MakeLabel(teleport, "Label2", EditorTexts::Y, 48, 18);
    m_row = MakeEdit(teleport, EditorEdits::Row, 60, 18, 24);
    auto* setPosition = MakeButton(teleport, "Button3", EditorTexts::Set, 78 + 0, 18);

    auto* jump = MakeGroup(this, EditorTexts::JumpTo, 368, 4, 117, 48);
    m_levels = MakeList(jump, "ComboBox2", TEditorModel::LevelNames(), 6, 18, 72);
    auto* setLevel = MakeButton(jump, "Button4", EditorTexts::Set, 80, 18);

    auto* character = MakeGroup(this, EditorTexts::PlayerCharacter, 4, 54, 240, 206);
    auto* common = MakeGroup(character, EditorTexts::CommonInfo, 6, 14, 228, 70);
    m_name = MakeEdit(common, EditorEdits::Name, 6, 16, 180);
    m_race = MakeList(common, "ComboBox3", TEditorModel::RaceNames(), 6, 42, 60);
    m_class = MakeList(common, "ComboBox4", TEditorModel::ClassNames(), 68, 42, 80);
    m_sex = MakeList(common, "ComboBox5", TEditorModel::SexNames(), 150, 42, 36);
    auto* setCommon = MakeButton(common, "Button9", EditorTexts::Set, 190, 42);

    auto* attributes = MakeGroup(character, CommonTexts::Attributes, 6, 86, 228, 48);
    m_attributes = MakeList(attributes, "ComboBox6", TEditorModel::AttributeNames(), 6, 18, 44);
    m_attribute = MakeEdit(attributes, EditorEdits::Attribute, 52, 18, 30);
    auto* setAttribute = MakeButton(attributes, "Button5", EditorTexts::Set, 84, 18);
    m_pointKinds = MakeList(attributes, "ComboBox7", TEditorModel::PointNames(), 120, 18, 40);
    m_points = MakeEdit(attributes, EditorEdits::Points, 162, 18, 30);
    auto* setPoints = MakeButton(attributes, "Button6", EditorTexts::Set, 192, 18);

    auto* skills = MakeGroup(character, CommonTexts::Skills, 6, 136, 112, 66);
    m_skills = MakeList(skills, "ComboBox8", TEditorModel::SkillNames(), 6, 16, 100);
    m_skill = MakeEdit(skills, EditorEdits::Skill, 6, 40, 60);
    auto* setSkill = MakeButton(skills, "Button7", EditorTexts::Set, 70, 40);

    auto* other = MakeGroup(character, EditorTexts::Other, 122, 136, 112, 66);
    m_others = MakeList(other, "ComboBox9", TEditorModel::OtherNames(), 6, 16, 100);
    m_other = MakeEdit(other, EditorEdits::Other, 6, 40, 60);
    auto* setOther = MakeButton(other, "Button8", EditorTexts::Set, 70, 40);

    // The item maker, with the fields' initial values: an ethernium longsword.
    const TItemFields initial;
    auto* item = MakeGroup(this, EditorTexts::Item, 248, 54, 237, 206);
    MakeLabel(item, nullptr, EditorTexts::ItemName, 6, 16);
    m_itemName = MakeEdit(item, EditorEdits::ItemName, 70, 16, 160, FromGameText(initial.name));
    // The first EditorItemFirstColumn fields fill the left column at x 6, and the rest fill the
    // right column at x 122, one row every 24 pixels from y 42. If that count were 5, field 6
    // would be the right column's second row, at y 66. Each edit sits 64 pixels right of its
    // label, and its initial text is read from the default TItemFields through the field's member
    // pointer.
    for (std::size_t i = 0; i < EditorItemFields.size(); ++i) {
        const TEditorItemField& f = EditorItemFields[i];
        const bool first = i < EditorItemFirstColumn;
        const int x = first ? 6 : 122;
        const int y = 42 + static_cast<int>(first ? i : i - EditorItemFirstColumn) * 24;
        MakeLabel(item, nullptr, f.label, x, y);
        m_itemFields[i] = MakeEdit(item, f.edit, x + 64, y, 36, FromGameText(initial.*f.text));
    }
    auto* generate = MakeButton(item, "Button10", EditorTexts::Generate, 122, 162, 108, 25);

    auto* openMap = MakeButton(this, "Button11", EditorTexts::OpenMap, 4, 268, 90, 25);
    auto* killAll = MakeButton(this, "Button12", EditorTexts::KillAll, 100, 268, 90, 25);
    auto* haraKiri = MakeButton(this, "Button13", EditorTexts::HaraKiri, 196, 268, 90, 25);
    auto* close = MakeButton(this, "Button1", FromGameText(m_model.CloseCaption()), 368,
                             296, 117, 25);
    // Close is the dialog's one default button, so Enter in any field presses it and accepts the
    // window.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The lists start on the game's values; every value field is read from the game.
    m_levels->setCurrentIndex(m_model.JumpListStart());
    m_race->setCurrentIndex(m_model.Race());
    m_class->setCurrentIndex(m_model.Class());
    m_sex->setCurrentIndex(m_model.Sex());
    m_name->setText(FromGameText(m_model.NameText()));
    refresh(TEditorModel::AllValueFields);

    // Only these five lists refresh fields when their choice changes, each with the fields the
    // model names for it. currentIndexChanged also fires on changes made by code.
    const std::pair<QComboBox*, TEditorList> lists[] = {
        {m_quests, elQuests}, {m_attributes, elAttributes}, {m_pointKinds, elPointKinds},
        {m_skills, elSkills}, {m_others, elOthers}};
    for (auto [box, list] : lists)
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, list] { refresh(TEditorModel::RefreshedFieldsOfList(list)); });

    // Each Set button reads its list and field when clicked, not when connected, and goes through
    // run with its own button id, so the model decides what to refresh afterwards.
    connect(setQuest, &QPushButton::clicked, this, [this] {
        run(ebSetQuest, [this] { m_model.SetQuestStatus(m_quests->currentIndex(), Text(m_questStatus)); });
    });
    connect(setPosition, &QPushButton::clicked, this,
            [this] { run(ebTeleport, [this] { m_model.Teleport(Text(m_column), Text(m_row)); }); });
    connect(setLevel, &QPushButton::clicked, this,
            [this] { run(ebJump, [this] { m_model.Jump(m_levels->currentIndex()); }); });
    connect(setCommon, &QPushButton::clicked, this, [this] {
        run(ebSetCommon, [this] {
            m_model.SetCommon(Text(m_name), m_race->currentIndex(), m_class->currentIndex(),
                              m_sex->currentIndex());
        });
    });
    connect(setAttribute, &QPushButton::clicked, this, [this] {
        run(ebSetAttribute, [this] { m_model.SetAttribute(m_attributes->currentIndex(), Text(m_attribute)); });
    });
    connect(setPoints, &QPushButton::clicked, this, [this] {
        run(ebSetPoints, [this] { m_model.SetPoints(m_pointKinds->currentIndex(), Text(m_points)); });
    });
    connect(setSkill, &QPushButton::clicked, this, [this] {
        run(ebSetSkill, [this] { m_model.SetSkill(m_skills->currentIndex(), Text(m_skill)); });
    });
    connect(setOther, &QPushButton::clicked, this, [this] {
        run(ebSetOther, [this] { m_model.SetOther(m_others->currentIndex(), Text(m_other)); });
    });
    connect(generate, &QPushButton::clicked, this, [this] {
        run(ebGenerate, [this] {
            // m_itemFields[i] was made from EditorItemFields[i] in the constructor, so the same
            // index writes each edit's text back into the member it was read from.
            TItemFields fields;
            fields.name = Text(m_itemName);
            for (std::size_t i = 0; i < EditorItemFields.size(); ++i)
                fields.*EditorItemFields[i].text = Text(m_itemFields[i]);
            m_model.Generate(fields);
        });
    });
    connect(openMap, &QPushButton::clicked, this, [this] { run(ebOpenMap, [this] { m_model.OpenMap(); }); });
    connect(killAll, &QPushButton::clicked, this, [this] { run(ebKillAll, [this] { m_model.KillAll(); }); });
    connect(haraKiri, &QPushButton::clicked, this, [this] { run(ebHaraKiri, [this] { m_model.HaraKiri(); }); });
}

template <typename F>
void TEditorWindow::run(TEditorButton button, F&& operation)
{
    // After the operation, a close the model asked for wins: the window accepts and is not
    // refreshed. Otherwise only the fields that the model names for this button are read again.
    operation();
    if (m_model.CloseRequested()) {
        accept();
        return;
    }
    refresh(TEditorModel::RefreshedFields(button));
}

void TEditorWindow::refreshQuest()
{
    // The status shown is the one of the quest chosen now, so it changes with the quest list.
    m_questStatus->setText(FromGameText(m_model.QuestStatusText(m_quests->currentIndex())));
}

void TEditorWindow::refreshTeleport()
{
    // Both coordinates are read back from the game, which also replaces whatever the player typed
    // there.
    m_column->setText(FromGameText(m_model.ColumnText()));
    m_row->setText(FromGameText(m_model.RowText()));
}

void TEditorWindow::refreshAttribute()
{
    // Each of the following refreshes reads the model's text for the entry its list has chosen
    // now.
    m_attribute->setText(FromGameText(m_model.AttributeText(m_attributes->currentIndex())));
}

void TEditorWindow::refreshPoints()
{
    m_points->setText(FromGameText(m_model.PointsText(m_pointKinds->currentIndex())));
}

void TEditorWindow::refreshSkill()
{
    m_skill->setText(FromGameText(m_model.SkillText(m_skills->currentIndex())));
}

void TEditorWindow::refreshOther()
{
    m_other->setText(FromGameText(m_model.OtherText(m_others->currentIndex())));
}

void TEditorWindow::refresh(unsigned fields)
{
    // Each bit is tested on its own, so any mix of fields can be refreshed in one call, and zero
    // refreshes nothing.
    if (fields & efQuestStatus)
        refreshQuest();
    if (fields & efPosition)
        refreshTeleport();
    if (fields & efAttribute)
        refreshAttribute();
    if (fields & efPoints)
        refreshPoints();
    if (fields & efSkill)
        refreshSkill();
    if (fields & efOther)
        refreshOther();
}
