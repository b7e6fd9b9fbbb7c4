// The settings store of a Linux desktop: QSettings("Tallowen", "Vodevudev"), that is
// ~/.config/Tallowen/Vodevudev.conf (XDG_CONFIG_HOME moves it).
#pragma once

#include <QSettings>
#include <memory>

#include "game/settings.h"

class TQtSettingsStore : public TSettingsStore {
public:
    bool Open() override;
    std::optional<std::string> Read(const std::string& name) override;
    void Write(const std::string& name, const std::string& value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};
