// Qt key codes to the game's key codes; the rules of translation are the core's.
#include "ui/qt_key_input.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

int GameKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Digit0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    switch (qtKey) {
    // Without NumLock the keypad's 4, 8, 6 and 2 arrive as the arrows they are marked
    // with, and move like them; Home, Page Up, Clear and the like are no directions.
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Enter;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_F11: return vk::F11;
    case Qt::Key_F12: return vk::F12;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return vk::OemPlus;
    case Qt::Key_Minus: return vk::OemMinus;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Alt;
    case Qt::Key_CapsLock: return vk::CapsLock;
    case Qt::Key_NumLock: return vk::NumLock;
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_unknown: return vk::None;
    default:
        if (qtKey >= Qt::Key_Dead_Grave && qtKey <= Qt::Key_Dead_Longsolidusoverlay)
            return vk::Dead;
        return vk::Other;  // a key the game knows only by its character
    }
}

// Under X11 and Wayland the native scan code is the XKB key code, which names the key's
// place whatever the layout: 10..19 are the top row's 1..9 and 0. Elsewhere, and for events
// without a scan code, a digit key off the keypad counts as the top row's.
int TopRowDigit(const QKeyEvent& event, bool keypad)
{
    if (keypad)
        return -1;
    const quint32 code = event.nativeScanCode();
    static const bool xkbCodes = QGuiApplication::platformName() == QLatin1String("xcb") ||
                                 QGuiApplication::platformName() == QLatin1String("wayland");
    if (xkbCodes && code != 0)
        return code >= 10 && code <= 19 ? int(code - 9) % 10 : -1;
    const int k = event.key();
    return k >= Qt::Key_0 && k <= Qt::Key_9 ? k - Qt::Key_0 : -1;
}

} // namespace

TKeyInput KeyInputFromQt(const QKeyEvent& event)
{
    TKeyInput input;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ShiftModifier)
        input.modifiers |= kmShift;
    if (mods & Qt::ControlModifier)
        input.modifiers |= kmCtrl;
    if (mods & Qt::AltModifier)
        input.modifiers |= kmAlt;
    input.keypad = mods & Qt::KeypadModifier;
    input.key = GameKey(event.key());
    input.topRowDigit = TopRowDigit(event, input.keypad);
    const QList<uint> text = event.text().toUcs4();
    if (text.size() == 1)
        input.character = text.front();
    return input;
}

TKeyPress TranslateKey(const QKeyEvent& event)
{
    return TranslateKeyInput(KeyInputFromQt(event));
}
