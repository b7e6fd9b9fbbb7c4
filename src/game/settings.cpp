// Reading and writing the settings store.
#include "game/settings.h"

#include <cerrno>
#include <cstdlib>

#include "game/game.h"

namespace {

// A missing value and one ParseDecimal rejects both give the fallback; callers narrow the result,
// so a stored 300 for Gamma becomes 44 after the uint8 cast.
long long ReadNumber(TSettingsStore& store, const std::string& name, long long fallback)
{
    std::optional<std::string> text = store.Read(name);
    if (!text)
        return fallback;
    return ParseDecimal(*text).value_or(fallback);
}

} // namespace

std::optional<long long> ParseDecimal(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // One leading sign is allowed, but a lone sign or any non-digit is rejected before strtoll, so
    // "12a" and " 12" fail instead of parsing partly.
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9')
            return std::nullopt;
    // errno is cleared first because strtoll sets it only on overflow; "99999999999999999999"
    // gives nothing rather than a clamped value.
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return std::nullopt;
    return value;
}

void ReadSettings(TSettingsStore& store, TGame& game)
{
    if (!store.Open())
        return;
    game.gamma = static_cast<std::uint8_t>(ReadNumber(store, "Gamma", 64));
    game.volume = static_cast<std::uint8_t>(ReadNumber(store, "Volume", 128));
    game.screenshotFormat = static_cast<std::int32_t>(ReadNumber(store, "Screenshot", 0));
    game.notebookKeys = static_cast<std::int32_t>(ReadNumber(store, "NBKeys", 0));
}

void WriteSettings(TSettingsStore& store, const TGame& game)
{
    if (!store.Open())
        return;
    store.Write("Gamma", std::to_string(game.gamma));
    store.Write("Volume", std::to_string(game.volume));
    store.Write("Screenshot", std::to_string(game.screenshotFormat));
    store.Write("NBKeys", std::to_string(game.notebookKeys));
    store.Write("Resolution", "0");
}
