// The Settings window's controls and the core operations behind them.
#include "ui/windows/settings_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "game/windows/options.h"
#include "game/soundtrack.h"
#include "game/windows/window_texts.h"
#include "ui/game_text.h"

namespace {

// Places a label at (x, y) and sizes it to its text with adjustSize, so no width or height is
// given; the underlined form is used for the Gamma and Volume headings.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y,
                  bool underlined = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    label->adjustSize();
    if (underlined) {
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// Builds every control at fixed pixel positions and sets the screenshot format and key layout from
// the model once; the two bars are set on each showing instead.
TSettingsWindow::TSettingsWindow(TOptionsModel& model, QWidget* parent)
    : QDialog(parent), m_model(model)
{
    setObjectName("Form2");
    setWindowTitle(SettingsTexts::Title);
    setFixedSize(457, 208);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // Video: a vertical bar whose top end is the brightest gamma.
    auto* video = new QGroupBox(SettingsTexts::Video, this);
    video->setObjectName("GroupBox1");
    video->setGeometry(8, 8, 97, 161);
    MakeLabel(video, "Label1", SettingsTexts::Gamma, 12, 18, true);
    m_gammaBar = new QSlider(Qt::Vertical, video);
    m_gammaBar->setObjectName("TrackBar1");
    m_gammaBar->setGeometry(16, 38, 30, 117);
    // Positions run from 0 to GammaBarMax; with the inverted look, 0 sits at the top beside the
    // max label.
    m_gammaBar->setRange(0, GammaBarMax);
    m_gammaBar->setInvertedAppearance(true);  // position 0 at the top
    m_gammaBar->setTickPosition(QSlider::TicksBothSides);
    m_gammaBar->setTickInterval(8);
    MakeLabel(video, "Label2", SettingsTexts::Max, 54, 40);
    MakeLabel(video, "Label3", SettingsTexts::Min, 54, 136);

    // Sound: the volume bar, the soundtrack and the music test.
    auto* sound = new QGroupBox(SettingsTexts::Sound, this);
    sound->setObjectName("GroupBox2");
    sound->setGeometry(112, 8, 209, 161);
    MakeLabel(sound, "Label4", SettingsTexts::Volume, 12, 18, true);
    m_volumeBar = new QSlider(Qt::Horizontal, sound);
    m_volumeBar->setObjectName("TrackBar2");
    m_volumeBar->setGeometry(8, 38, 193, 30);
    m_volumeBar->setRange(0, VolumeBarMax);
    m_volumeBar->setTickPosition(QSlider::TicksBothSides);
    m_volumeBar->setTickInterval(16);
    MakeLabel(sound, "Label5", SettingsTexts::Min, 12, 70);
    MakeLabel(sound, "Label6", SettingsTexts::Max, 178, 70);
    m_soundtrackList = new QComboBox(sound);
    m_soundtrackList->setObjectName("ComboBox1");
    m_soundtrackList->setGeometry(12, 94, 185, 22);
    // Titles are added in Soundtrack's order, so the combo's index is the row index that MusicTest
    // receives.
    for (const TSoundtrackRow& row : Soundtrack)
        m_soundtrackList->addItem(FromGameText(row.title));
    m_soundtrackList->setCurrentIndex(0);
    auto* musicTest = new QPushButton(SettingsTexts::MusicTest, sound);
    musicTest->setObjectName("Button3");
    musicTest->setGeometry(12, 124, 185, 25);
    // Keeps Enter going to OK even while the music test button has focus.
    musicTest->setAutoDefault(false);

    // Screenshot format: four choices in one group.
    auto* formats = new QGroupBox(SettingsTexts::Screenshot, this);
    formats->setObjectName("RadioGroup1");
    formats->setGeometry(328, 8, 121, 60);
    m_formats = new QButtonGroup(this);
    for (int i = 0; i < int(SettingsTexts::ScreenshotFormats.size()); ++i) {
        auto* item = new QRadioButton(SettingsTexts::ScreenshotFormats[i], formats);
        // Two per row, 56 pixels apart: id 0 at (10, 18), 1 at (66, 18), 2 at (10, 38), 3 at (66,
        // 38).
        item->setGeometry(10 + 56 * (i % 2), 18 + 20 * (i / 2), 54, 18);
        // The id is the index in ScreenshotFormats, the same number that checkedId hands to the
        // model on OK.
        m_formats->addButton(item, i);
    }
    // A format with no matching button leaves every choice unchecked.
    if (QAbstractButton* current = m_formats->button(m_model.ScreenshotFormat()))
        current->setChecked(true);

    // Notebook keys: the layout and the digits that move each way.
    auto* keys = new QGroupBox(SettingsTexts::NotebookKeys, this);
    keys->setObjectName("GroupBox3");
    keys->setGeometry(328, 72, 121, 97);
    m_standardKeys = new QRadioButton(SettingsTexts::StandardKeys, keys);
    m_standardKeys->setObjectName("RadioButton1");
    m_standardKeys->setGeometry(8, 16, 105, 18);
    m_interfaceKeys = new QRadioButton(SettingsTexts::InterfaceIIKeys, keys);
    m_interfaceKeys->setObjectName("RadioButton2");
    m_interfaceKeys->setGeometry(8, 34, 105, 18);
    for (int i = 0; i < 9; ++i) {
        const QString name = QString("Label%1").arg(7 + i);
        auto* digit = new QLabel(keys);
        digit->setObjectName(name);
        digit->setAlignment(Qt::AlignCenter);
        // A 3 by 3 grid in steps of 16 across and 13 down: i 4, the middle digit, lands at (52,
        // 67); the texts come from showKeypad.
        digit->setGeometry(36 + 16 * (i % 3), 54 + 13 * (i / 3), 14, 13);
        m_keypad[i] = digit;
    }
    (m_model.InterfaceII() ? m_interfaceKeys : m_standardKeys)->setChecked(true);
    showKeypad(m_model.InterfaceII());

    auto* ok = new QPushButton(CommonTexts::Ok, this);
    ok->setObjectName("Button1");
    ok->setGeometry(288, 176, 75, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton(CommonTexts::Cancel, this);
    cancel->setObjectName("Button2");
    cancel->setGeometry(372, 176, 75, 25);
    cancel->setAutoDefault(false);

    // Any change of value is heard at once, including the setValue in showEvent when it moves the
    // bar.
    connect(m_volumeBar, &QSlider::valueChanged, this, &TSettingsWindow::onVolumeMoved);
    connect(musicTest, &QPushButton::clicked, this, &TSettingsWindow::onMusicTest);
    // clicked, not toggled, so only the player's choice redraws the keypad, not the check set in
    // the constructor.
    connect(m_standardKeys, &QRadioButton::clicked, this, [this] { showKeypad(false); });
    connect(m_interfaceKeys, &QRadioButton::clicked, this, [this] { showKeypad(true); });
    connect(ok, &QPushButton::clicked, this, &TSettingsWindow::onOk);
    connect(cancel, &QPushButton::clicked, this, &TSettingsWindow::reject);
}

// The other controls keep whatever they showed when the window last closed; only the two bars are
// reloaded here.
void TSettingsWindow::showEvent(QShowEvent* event)
{
    // Activation: the bars show the game's gamma and the volume heard now.
    m_gammaBar->setValue(m_model.GammaBarPosition());
    m_volumeBar->setValue(m_model.VolumeBarPosition());
    QDialog::showEvent(event);
}

void TSettingsWindow::showKeypad(bool interfaceII)
{
    // KeypadLabels gives nine texts in the same row-by-row order as the grid's index i.
    const std::array<std::string, 9> labels = KeypadLabels(interfaceII);
    for (int i = 0; i < 9; ++i)
        m_keypad[i]->setText(FromGameText(labels[i]));
}

void TSettingsWindow::onVolumeMoved(int position) { m_model.VolumeMoved(position); }

void TSettingsWindow::onMusicTest()
{
    // Plays the chosen track at the bar's current position, before any OK.
    m_model.MusicTest(m_volumeBar->value(), m_soundtrackList->currentIndex());
}

void TSettingsWindow::onOk()
{
    TOptionsChoice choice;
    // Every choice is read as it stands when OK is pressed and applied together in one call.
    choice.gammaBar = m_gammaBar->value();
    choice.volumeBar = m_volumeBar->value();
    choice.screenshotFormat = m_formats->checkedId();  // none checked: the model takes the first
    choice.interfaceII = m_interfaceKeys->isChecked();
    m_model.Apply(choice);
    accept();
}

void TSettingsWindow::reject()
{
    // The model is told first, then the dialog closes as rejected.
    m_model.Cancel();
    QDialog::reject();
}
