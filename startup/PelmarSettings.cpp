/*
 * Reads and writes settings under one fixed application and section, so callers pass just a key.
 * WhoIsTest goes through Get, so a "Who" that was never written counts as not "Test".
 */
#include "startup/PelmarSettings.h"

#include "platform/files/Application.h"
#include "platform/settings/SettingsStore.h"

namespace PelmarSettings {

namespace {

// Changing either name would put the settings already stored out of reach.
const QString kApplication = QStringLiteral("Quorvex");
const QString kSection = QStringLiteral("Pelmar");

} // namespace

QString Get(const QString &key, const QString &defaultValue)
{
    return settings::GetSetting(kApplication, kSection, key, defaultValue);
}

void Save(const QString &key, const QString &value)
{
    settings::SaveSetting(kApplication, kSection, key, value);
}

bool WhoIsTest()
{
    return Get(QStringLiteral("Who")) == QLatin1String("Test");
}

QString DefaultDatabasePath()
{
    return files::Application::path() + QStringLiteral("/Database/Pelmar.mdb");
}

} // namespace PelmarSettings
