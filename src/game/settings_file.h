// The desktop's settings file read and written without its toolkit: the INI file the desktop
// keeps in ~/.config/Tallowen/Vodevudev.conf ($XDG_CONFIG_HOME moves it). The desktop writes
// its values as plain strings under "[General]"; this store reads and writes the same entries
// there and keeps every other line of the file (the window's own keys, other sections,
// comments) as it found it, so the terminal and the window share one file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/settings.h"

// The file the desktop uses: $XDG_CONFIG_HOME/Tallowen/Vodevudev.conf, else
// $HOME/.config/Tallowen/Vodevudev.conf; empty when neither variable is set.
std::string DesktopSettingsPath();

class TSettingsFile final : public TSettingsStore {
public:
    explicit TSettingsFile(std::string path) : m_path(std::move(path)) {}

    // Reads the file once; a missing file is an empty store. False when the path is empty or
    // the file exists but cannot be read.
    bool Open() override;
    std::optional<std::string> Read(const std::string& name) override;
    void Write(const std::string& name, const std::string& value) override;
    // Writes the file if anything changed (its folder is made when missing): a temporary file
    // beside it, then renamed over it. False with nothing changed on disk when that fails.
    bool Save();

private:
    // The line index of `name` in the [General] section, or -1.
    int FindKey(const std::string& name) const;

    std::string m_path;
    bool m_opened = false;
    bool m_readable = false;
    bool m_changed = false;
    std::vector<std::string> m_lines;
};

// The INI form of a value as the desktop writes and reads it: plain when it needs no quoting,
// else in double quotes with \\ and \" escaped.
std::string IniValueText(const std::string& value);
// A value as written in the file back to its text (quotes removed, escapes undone).
std::string IniValueFromText(const std::string& text);
