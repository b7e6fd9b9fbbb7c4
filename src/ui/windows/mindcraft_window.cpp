// The Mindcraft window's controls and the cast behind its power buttons.
#include "ui/windows/mindcraft_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "game/windows/mindcraft.h"
#include "game/windows/window_texts.h"
#include "ui/game_text.h"

namespace {

// The full window, in pixels; the list, check box, cast time and button rows are all placed by
// absolute y within this height.
constexpr int WindowWidth = 400;
constexpr int WindowHeight = 330;
// With nothing to list the window keeps only its heading and Cancel.
constexpr int SmallHeight = 100;
// The y of Cancel in the small form, just under the heading, which sits at y 8 and is 20 high.
constexpr int SmallCancelTop = 40;

} // namespace

// Builds every control at fixed positions and fills the list once from the model's entries, then
// picks the full or the small size by whether the model shows a list.
TMindcraftWindow::TMindcraftWindow(TMindcraftModel& model, QWidget* parent)
    : QDialog(parent), m_model(model)
{
    setObjectName("Form7");
    setWindowTitle(MindcraftTexts::Title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* heading = new QLabel(FromGameText(m_model.Heading()), this);
    heading->setObjectName("Label1");
    heading->setGeometry(8, 8, WindowWidth - 16, 20);

    auto* group = new QGroupBox(MindcraftTexts::Monsters, this);
    group->setObjectName("GroupBox1");
    group->setGeometry(8, 32, WindowWidth - 16, 180);
    m_monsters = new QListWidget(group);
    m_monsters->setObjectName("CheckListBox1");
    m_monsters->setGeometry(8, 18, WindowWidth - 32, 154);
    // The slot number behind each entry, as the list's twin.
    auto* slots = new QListWidget(group);
    slots->setObjectName("ListBox1");
    slots->hide();
    // Row i of the visible list and of the hidden slot list both come from entry i, so a row index
    // is also the entry index that the model's Tick and Ticked take.
    for (const TSensedMonster& entry : m_model.Entries()) {
        auto* item = new QListWidgetItem(FromGameText(entry.text), m_monsters);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        slots->addItem(QString::number(entry.slot));
    }

    m_checkAll = new QCheckBox(MindcraftTexts::CheckAll, this);
    m_checkAll->setObjectName("CheckBox1");
    m_checkAll->setGeometry(8, 218, 150, 20);
    m_castTime = new QLabel(this);
    m_castTime->setObjectName("Label2");
    m_castTime->setGeometry(170, 218, WindowWidth - 178, 20);

    int x = 8;
    // Buttons sit 96 pixels apart (90 wide plus a 6 gap), the first at x 8 and the next at 104; a
    // power that is not offered is hidden but still takes its place, leaving a gap.
    for (const TPowerButton& b : MindcraftPowerButtons) {
        auto* button = new QPushButton(PowerName(b.power), this);
        button->setObjectName(b.name);
        button->setGeometry(x, 250, 90, 25);
        button->setAutoDefault(false);
        button->setVisible(m_model.Offered(b.power));
        // Copied so the lambda captures the power by value rather than a reference into the table.
        const TPower power = b.power;
        connect(button, &QPushButton::clicked, this, [this, power] { onPower(power); });
        x += 96;
    }
    auto* cancel = new QPushButton(CommonTexts::Cancel, this);
    cancel->setObjectName("Button5");
    // Cancel closes the window without casting anything.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (m_model.ListShown()) {
        cancel->setGeometry(WindowWidth - 98, 292, 90, 25);
        setFixedSize(WindowWidth, WindowHeight);
    } else {
        group->hide();
        m_checkAll->hide();
        m_castTime->hide();
        cancel->setGeometry(WindowWidth - 98, SmallCancelTop, 90, 25);
        setFixedSize(WindowWidth, SmallHeight);
    }

    // Each tick goes to the model by row, then the cast time is redrawn; this fires on any item
    // change, so code that sets checks itself must block it first.
    connect(m_monsters, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_model.Tick(m_monsters->row(item), item->checkState() == Qt::Checked);
        onChecksChanged();
    });
    connect(m_checkAll, &QCheckBox::toggled, this, &TMindcraftWindow::onCheckAll);
}

void TMindcraftWindow::onChecksChanged()
{
    m_castTime->setText(FromGameText(m_model.CastTime()));
}

// The box keeps its own state (the model's); the list shows the model's ticks.
void TMindcraftWindow::onCheckAll(bool checked)
{
    m_model.CheckAll(checked);
    // Without the blocker each setCheckState would fire itemChanged and send a Tick per row back
    // to the model.
    const QSignalBlocker quiet(m_monsters);
    for (int i = 0; i < m_monsters->count(); ++i)
        m_monsters->item(i)->setCheckState(m_model.Ticked(i) ? Qt::Checked : Qt::Unchecked);
    onChecksChanged();
}

void TMindcraftWindow::onPower(TPower power)
{
    // The ticks are read from the model, not from the list widget.
    const std::vector<int> checked = m_model.TickedEntries();
    // The main window shows the turns as they pass.
    hide();
    m_model.Cast(power, checked);
    // Closes as accepted only after Cast has returned; the window stays hidden while it runs.
    accept();
}
