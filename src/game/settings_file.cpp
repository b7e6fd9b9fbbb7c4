// Reading and writing the desktop's INI settings file.
#include "game/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* GeneralSection = "[General]";

// Strips spaces, tabs and CR at both ends; an all-blank line becomes empty.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Any line whose trimmed text starts with '[' counts as a section header, even without a closing
// bracket.
bool IsSection(const std::string& line)
{
    const std::string t = Trim(line);
    return !t.empty() && t.front() == '[';
}

} // namespace

// An empty XDG_CONFIG_HOME counts as unset and falls back to HOME; with neither set, the empty
// path makes Open return false, so nothing is read or saved.
std::string DesktopSettingsPath()
{
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        return {};
    return base + "/" + SettingsOrganization + "/" + SettingsApplication + ".conf";
}

std::string IniValueText(const std::string& value)
{
    bool plain = !value.empty() && value.front() != ' ' && value.back() != ' ' &&
                 value.front() != '@' && value.front() != '"';
    for (char c : value)
        if (c == ';' || c == ',' || c == '=' || c == '"' || c == '\\' ||
            static_cast<unsigned char>(c) < 32)
            plain = false;
    // An empty value is written as nothing after the '='.
    if (plain || value.empty())
        return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string IniValueFromText(const std::string& text)
{
    const std::string t = Trim(text);
    if (t.size() < 2 || t.front() != '"' || t.back() != '"')
        return t;
    std::string out;
    // Inside the quotes a backslash is dropped and the next character kept, except a backslash
    // just before the closing quote, which stays; unquoted text is only trimmed.
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == '\\' && i + 2 < t.size())
            ++i;
        out += t[i];
    }
    return out;
}

bool TSettingsFile::Open()
{
    // The file is read only on the first call; later calls return the first result, so a reread
    // never replaces lines written since.
    if (m_opened)
        return m_readable;
    m_opened = true;
    if (m_path.empty())
        return m_readable = false;
    std::error_code error;
    // A file that does not exist yet, or whose existence cannot be checked, counts as a readable
    // empty store, so Write and Save can create it.
    if (!std::filesystem::exists(m_path, error))
        return m_readable = true;
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return m_readable = false;
    std::string line;
    while (std::getline(in, line)) {
        // CR is stripped so CRLF files parse the same way; Save writes LF only.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(line);
    }
    // End of file sets failbit, not badbit, so only a real read error makes the store unreadable.
    return m_readable = !in.bad();
}

int TSettingsFile::FindKey(const std::string& name) const
{
    // Keys are matched only inside [General]; the first match wins, so a duplicate key later in
    // the section is neither read nor updated.
    bool general = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        if (IsSection(line)) {
            general = Trim(line) == GeneralSection;
            continue;
        }
        if (!general)
            continue;
        const auto equals = line.find('=');
        // Key names are trimmed before comparing, so "Gamma = 64" matches "Gamma".
        if (equals != std::string::npos && Trim(line.substr(0, equals)) == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::string> TSettingsFile::Read(const std::string& name)
{
    const int line = FindKey(name);
    if (line < 0)
        return std::nullopt;
    const std::string& text = m_lines[line];
    return IniValueFromText(text.substr(text.find('=') + 1));
}

void TSettingsFile::Write(const std::string& name, const std::string& value)
{
    // The whole line is rebuilt and compared, so writing an unchanged value leaves m_changed false
    // and Save does nothing.
    const std::string line = name + "=" + IniValueText(value);
    const int at = FindKey(name);
    if (at >= 0) {
        if (m_lines[at] != line) {
            m_lines[at] = line;
            m_changed = true;
        }
        return;
    }
    m_changed = true;
    // The end of the [General] section (before the blank lines that close it), made at the top
    // of the file when it is missing, where the desktop keeps it.
    std::size_t section = m_lines.size();
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (Trim(m_lines[i]) == GeneralSection) {
            section = i;
            break;
        }
    // Without a [General] header, the header and the key go to the top, with a blank separator
    // line when other lines follow.
    if (section == m_lines.size()) {
        const bool others = !m_lines.empty();
        m_lines.insert(m_lines.begin(), GeneralSection);
        m_lines.insert(m_lines.begin() + 1, line);
        if (others)
            m_lines.insert(m_lines.begin() + 2, "");
        return;
    }
    std::size_t end = section + 1;
    while (end < m_lines.size() && !IsSection(m_lines[end]))
        ++end;
    // Steps back over trailing blank lines so the key follows the section's last entry and the
    // blanks still separate it from the next section.
    while (end > section + 1 && Trim(m_lines[end - 1]).empty())
        --end;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(end), line);
}

bool TSettingsFile::Save()
{
    // An unreadable store is never saved, so a file that could not be read is not replaced by
    // partial contents; an unchanged one reports success without touching the disk.
    if (!m_readable || !m_changed)
        return m_readable;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path(m_path);
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    const std::string temporary = m_path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : m_lines)
            out << line << '\n';
        out.flush();
        // The flush makes write errors show in the stream state before closing; on failure the
        // partial temporary file is removed and the old file stays.
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The rename replaces the old file in one step, so the file holds either the old or the new
    // contents.
    fs::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    // Only a completed rename clears m_changed, so a failed Save can be retried with the same
    // lines.
    m_changed = false;
    return true;
}
