// The Settings window: gamma, music volume and the music test, the screenshot format and the
// notebook key layout. It shows what game/options.h gives it and calls its operations; the
// volume bar is heard at once, OK applies everything and Cancel takes the volume back.
//
// Object names as the game's documents number the controls: Button1 "OK", Button2 "Cancel",
// Button3 "MusicTest", TrackBar1 gamma, TrackBar2 volume, ComboBox1 soundtrack, RadioGroup1
// screenshot format, RadioButton1 "Standard", RadioButton2 "Interface II", GroupBox1 " Video ",
// GroupBox2 " Sound ", GroupBox3 " Notebook keys ", Label1 "Gamma:", Label2/Label3 the gamma
// bar's "max"/"min", Label4 "Volume:", Label5/Label6 the volume bar's "min"/"max", and
// Label7..Label15 the keypad digits row by row from the top left.
#pragma once

#include <QDialog>
#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class TOptionsModel;

class TSettingsWindow : public QDialog {
    Q_OBJECT
public:
    TSettingsWindow(TOptionsModel& model, QWidget* parent = nullptr);

    // Cancel, Escape and the close box all end here: the volume heard before comes back.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onVolumeMoved(int position);
    void onMusicTest();
    void onOk();
    void showKeypad(bool interfaceII);

    TOptionsModel& m_model;
    QSlider* m_gammaBar = nullptr;
    QSlider* m_volumeBar = nullptr;
    QComboBox* m_soundtrackList = nullptr;
    QButtonGroup* m_formats = nullptr;
    QRadioButton* m_standardKeys = nullptr;
    QRadioButton* m_interfaceKeys = nullptr;
    std::array<QLabel*, 9> m_keypad{};
};
