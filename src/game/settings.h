// The five values kept between runs in the per-user settings store, each a decimal string:
// "Gamma", "Volume", "Screenshot", "NBKeys" (read and written) and "Resolution" (written as
// "0", never read).
#pragma once

#include <optional>
#include <string>

class TGame;

// Where the store keeps the values: the desktop's settings file of this organisation and
// application, and in the browser the local-storage keys that start with SettingsKeyPrefix.
inline constexpr const char* SettingsOrganization = "Tallowen";
inline constexpr const char* SettingsApplication = "Vodevudev";
inline constexpr const char* SettingsKeyPrefix = "Tallowen/Vodevudev/";

// The per-user store (a registry key, a configuration file). The UI supplies it.
class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;
    // False when the store cannot be opened: nothing is read or written.
    virtual bool Open() = 0;
    // The stored text, or nothing when the value does not exist.
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    virtual void Write(const std::string& name, const std::string& value) = 0;
};

// Reads the settings into the game. An empty, missing or non-decimal value takes its default
// (gamma 64, volume 128, screenshot 0, notebook keys 0); 8-bit fields keep the low 8 bits.
// When the store cannot be opened the fields keep their initial values.
void ReadSettings(TSettingsStore& store, TGame& game);
// Writes all five values as decimal strings, if the store can be opened.
void WriteSettings(TSettingsStore& store, const TGame& game);

// The number a stored text holds, or nothing when it is not a decimal integer.
std::optional<long long> ParseDecimal(const std::string& text);
