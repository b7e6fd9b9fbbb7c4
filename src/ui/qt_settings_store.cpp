// The settings store on top of QSettings.
#include "ui/qt_settings_store.h"

bool TQtSettingsStore::Open()
{
    if (!m_settings)
        m_settings = std::make_unique<QSettings>(SettingsOrganization, SettingsApplication);
    return m_settings->status() != QSettings::AccessError;
}

std::optional<std::string> TQtSettingsStore::Read(const std::string& name)
{
    QVariant value = m_settings->value(QString::fromStdString(name));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdString();
}

void TQtSettingsStore::Write(const std::string& name, const std::string& value)
{
    // No sync per value: QSettings writes the file once, when the store goes away.
    m_settings->setValue(QString::fromStdString(name), QString::fromStdString(value));
}
