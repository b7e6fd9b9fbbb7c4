// The Inventory window's controls and the core operations behind them.
#include "ui/windows/inventory_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "game/windows/inventory_model.h"
#include "game/windows/window_texts.h"
#include "ui/game_text.h"

namespace {

// The core's texts end their lines with a carriage return and line feed; a label wants one.
QString LabelText(const std::string& text)
{
    QString s = FromGameText(text);
    s.replace("\r\n", "\n");
    // trimmed() drops leading and trailing white space, the last line break included, so a leading
    // blank is lost here, unlike in ItemCaption.
    return s.trimmed();
}

// An item's words exactly as the core gives them, a named item's leading blank included, as
// the Pick Up and Give windows show them.
QString ItemCaption(const std::string& text)
{
    // No trimming, so a named item's leading blank stays in the caption.
    return FromGameText(text);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label's size follows its text; SetText calls adjustSize again after each change, without
    // which a label would keep the size of its first, empty text and clip the rest.
    label->adjustSize();
    return label;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setGeometry(x, y, w, h);
    return group;
}

void SetText(QLabel* label, const std::string& text)
{
    label->setText(LabelText(text));
    label->adjustSize();
}

} // namespace

TInventoryWindow::TInventoryWindow(TInventoryModel& model, QWidget* parent)
    : QDialog(parent), m_model(model)
{
    setObjectName("Form4");
    setWindowTitle(InventoryTexts::Title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(602, 429);

    auto* backpack = MakeGroup(this, "GroupBox1", InventoryTexts::Backpack, 8, 6, 289, 419);
    m_itemSelector = new QComboBox(backpack);
    m_itemSelector->setObjectName("ComboBox1");
    m_itemSelector->setGeometry(8, 18, 193, 21);
    // The drop-down shows every backpack slot at once, without scrolling.
    m_itemSelector->setMaxVisibleItems(BackpackSize);
    auto* use = new QPushButton(InventoryTexts::Use, backpack);
    use->setObjectName("Button1");
    use->setGeometry(208, 18, 73, 22);
    use->setAutoDefault(false);
    MakeLabel(backpack, "Label1", InventoryTexts::Items, 8, 48);
    MakeLabel(backpack, "Label2", InventoryTexts::DropColumn, 248, 48);
    for (int i = 0; i < BackpackSize; ++i) {
        auto* box = new QCheckBox(backpack);
        box->setObjectName(QString("CheckBox%1").arg(i + 1));
        // Boxes are 16 pixels apart from y=64; with the 20 slots, the last starts at 368 and ends
        // at 385, above the Drop button at 392.
        box->setGeometry(8, 64 + 16 * i, 273, 17);
        // Background filling is needed for the Window colour that refresh sets on equipped slots
        // to be painted.
        box->setAutoFillBackground(true);
        // The first ten boxes put their tick at the right, under "Drop:".
        if (i < 10)
            box->setLayoutDirection(Qt::RightToLeft);
        m_dropBoxes[i] = box;
    }
    auto* drop = new QPushButton(InventoryTexts::Drop, backpack);
    drop->setObjectName("Button2");
    drop->setGeometry(208, 392, 73, 22);
    drop->setAutoDefault(false);

    auto* equipment = MakeGroup(this, "GroupBox2", InventoryTexts::Equipment, 304, 6, 289, 77);
    // Filled with the model's "Head: ...", "Hand: ..." lines.
    for (int e = 0; e < EquipmentCount; ++e)
        m_equipment[e] = MakeLabel(equipment, QString("Label%1").arg(3 + e), QString(), 16, 16 + 14 * e);

    auto* info =
        MakeGroup(this, "GroupBox3", InventoryTexts::PlayerCharacterInfo, 304, 90, 289, 273);
    auto* name = MakeGroup(info, "GroupBox4", InventoryTexts::Name, 8, 16, 273, 37);
    m_name = MakeLabel(name, "Label7", "", 8, 16);
    auto* attributes = MakeGroup(info, "GroupBox5", CommonTexts::Attributes, 8, 56, 273, 134);
    m_race = MakeLabel(attributes, "Label8", "", 8, 16);
    m_class = MakeLabel(attributes, "Label9", "", 8, 30);
    m_sex = MakeLabel(attributes, "Label10", "", 8, 44);
    m_armourClass = MakeLabel(attributes, "Label11", "", 8, 58);
    m_level = MakeLabel(attributes, "Label12", "", 8, 72);
    m_experience = MakeLabel(attributes, "Label13", "", 8, 86);
    m_attributes = MakeLabel(attributes, "Label14", "", 144, 16);
    m_hitPoints = MakeLabel(attributes, "Label15", "", 144, 72);
    m_mindPoints = MakeLabel(attributes, "Label16", "", 144, 86);
    m_gold = MakeLabel(attributes, "Label17", "", 8, 100);
    // The gold label alone is underlined, with a copy of its own font.
    QFont underlined = m_gold->font();
    underlined.setUnderline(true);
    m_gold->setFont(underlined);
    // Label19 (speed) is made before Label18 (attack); the names follow the documents, not the
    // order of creation.
    m_speed = MakeLabel(attributes, "Label19", "", 144, 100);
    m_attack = MakeLabel(attributes, "Label18", "", 8, 114);
    auto* skills = MakeGroup(info, "GroupBox6", CommonTexts::Skills, 8, 194, 273, 73);
    m_skills = MakeLabel(skills, "Label20", "", 8, 16);

    auto* close = new QPushButton(InventoryTexts::Close, this);
    close->setObjectName("Button3");
    close->setGeometry(520, 400, 73, 22);
    close->setAutoDefault(false);

    connect(use, &QPushButton::clicked, this, &TInventoryWindow::onUse);
    connect(drop, &QPushButton::clicked, this, &TInventoryWindow::onDrop);
    connect(close, &QPushButton::clicked, this, &TInventoryWindow::reject);

    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TInventoryWindow::showEvent(QShowEvent* event)
{
    // Refreshing before the base handler fills the labels and lists with the current data before
    // the window is first painted.
    refresh();
    QDialog::showEvent(event);
}

void TInventoryWindow::refresh()
{
    // One model call gives every text and every slot's state for this refresh.
    const TInventoryView view = m_model.Refresh();
    SetText(m_name, view.name);
    SetText(m_race, view.race);
    SetText(m_class, view.cls);
    SetText(m_sex, view.sex);
    SetText(m_armourClass, view.armourClass);
    SetText(m_level, view.level);
    SetText(m_experience, view.experience);
    SetText(m_attributes, view.attributes);
    SetText(m_hitPoints, view.hitPoints);
    SetText(m_mindPoints, view.mindPoints);
    SetText(m_skills, view.skills);
    SetText(m_gold, view.gold);
    SetText(m_attack, view.attack);
    SetText(m_speed, view.speed);

    // The equipped palette is the dialog's own palette with only the Window and Button colours
    // replaced.
    const QPalette normal = palette();
    QPalette equipped = normal;
    const QColor colour(EquippedItemColour.r, EquippedItemColour.g, EquippedItemColour.b);
    equipped.setColor(QPalette::Window, colour);
    equipped.setColor(QPalette::Button, colour);
    // Clearing and refilling resets the selection, so it is put back at slot 0 afterwards.
    m_itemSelector->clear();
    for (int i = 0; i < BackpackSize; ++i) {
        const TBackpackSlotView& slot = view.slots[i];
        QCheckBox* box = m_dropBoxes[i];
        box->setPalette(slot.equipped ? equipped : normal);
        box->setText(ItemCaption(slot.caption));
        // A disabled box cannot be ticked or unticked by the player.
        box->setEnabled(slot.enabled);
        // Selector row i is backpack slot i, so the selector's currentIndex() is the slot that Use
        // receives.
        m_itemSelector->addItem(ItemCaption(slot.caption));
    }
    m_itemSelector->setCurrentIndex(0);
    for (int e = 0; e < EquipmentCount; ++e)
        SetText(m_equipment[e], view.equipment[e]);
}

void TInventoryWindow::onUse()
{
    // All ticks are cleared before Use is tried, even when it then fails.
    for (QCheckBox* box : m_dropBoxes)
        box->setChecked(false);
    const int slot = m_itemSelector->currentIndex();
    // When Use fails, the window is left as it was, apart from the cleared ticks.
    if (!m_model.Use(slot))
        return;
    refresh();
    // refresh moved the selection to slot 0; the slot just used is selected again.
    m_itemSelector->setCurrentIndex(slot);
}

void TInventoryWindow::onDrop()
{
    // The array starts all false, and entry i copies box i, so ticked[i] stands for slot i.
    std::array<bool, BackpackSize> ticked{};
    for (int i = 0; i < BackpackSize; ++i)
        ticked[i] = m_dropBoxes[i]->isChecked();
    m_model.Drop(ticked);
}
