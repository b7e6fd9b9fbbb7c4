// The browser's key names to the game's key constants.
#include "web/web_keys.h"

#include <array>
#include <string_view>

namespace {

struct TNamedKey {
    std::string_view name;
    int key;
};

// Keys known by their place on the keyboard.
constexpr std::array<TNamedKey, 14> CodeKeys{{
    {"ArrowLeft", vk::Left}, {"ArrowUp", vk::Up}, {"ArrowRight", vk::Right}, {"ArrowDown", vk::Down},
    {"Enter", vk::Enter}, {"NumpadEnter", vk::Enter}, {"Escape", vk::Escape}, {"Space", vk::Space},
    {"Backspace", vk::Back}, {"F11", vk::F11}, {"F12", vk::F12}, {"Equal", vk::OemPlus},
    {"Minus", vk::OemMinus}, {"NumpadAdd", vk::OemPlus},
}};

// Keys known by their meaning, wherever they lie: the modifiers, the lock keys, a dead key,
// and the keys the game leaves to the system.
constexpr std::array<TNamedKey, 14> MeaningKeys{{
    {"Shift", vk::Shift}, {"Control", vk::Control}, {"Alt", vk::Alt},
    {"CapsLock", vk::CapsLock}, {"NumLock", vk::NumLock}, {"Dead", vk::Dead},
    {"Meta", vk::None}, {"OS", vk::None}, {"AltGraph", vk::None}, {"Fn", vk::None},
    {"Process", vk::None}, {"Compose", vk::None}, {"Unidentified", vk::None}, {"Hyper", vk::None},
}};

// The arrows the keypad's 4, 8, 6 and 2 give without NumLock.
constexpr std::array<TNamedKey, 4> ArrowMeanings{{
    {"ArrowLeft", vk::Left}, {"ArrowUp", vk::Up}, {"ArrowRight", vk::Right}, {"ArrowDown", vk::Down},
}};

template <std::size_t N>
int Find(const std::array<TNamedKey, N>& table, std::string_view name, int fallback)
{
    for (const TNamedKey& k : table)
        if (k.name == name)
            return k.key;
    return fallback;
}

bool IsDigit(std::string_view text) { return text.size() == 1 && text[0] >= '0' && text[0] <= '9'; }

} // namespace

TKeyInput KeyInputFromBrowser(const std::string& code, const std::string& key, std::uint8_t modifiers,
                              char32_t character)
{
    TKeyInput input;
    input.modifiers = modifiers;
    input.character = character;
    const std::string_view place = code;
    if (place.size() == 4 && place.substr(0, 3) == "Key" && place[3] >= 'A' && place[3] <= 'Z') {
        input.key = place[3];
    } else if (place.size() == 6 && place.substr(0, 5) == "Digit" && IsDigit(place.substr(5))) {
        input.topRowDigit = place[5] - '0';
        input.key = vk::Digit0 + input.topRowDigit;
    } else if (place.size() == 7 && place.substr(0, 6) == "Numpad" && IsDigit(place.substr(6))) {
        input.keypad = true;
        // Without NumLock the keypad's keys mean what they are marked with.
        input.key = IsDigit(key) ? vk::Digit0 + (place[6] - '0') : Find(ArrowMeanings, key, vk::Other);
    } else if (place == "NumpadSubtract") {
        input.keypad = true;
        input.key = vk::OemMinus;
    } else {
        input.keypad = place == "NumpadAdd" || place == "NumpadEnter";
        input.key = Find(CodeKeys, place, Find(MeaningKeys, key, vk::Other));
    }
    return input;
}
