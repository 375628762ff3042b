#include "startup/modSetupGlobal.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/NumericText.h"
#include "platform/files/Application.h"
#include "platform/settings/RegistryKey.h"
#include "startup/PelmarSettings.h"
#include "startup/VersionUpgrade.h"

namespace modSetupGlobal {

namespace {

// Returns the installed revision as text: REG_SZ as written, REG_DWORD as "&h" and hex digits,
// "" when it is missing or of another type. Read with read access only: the machine-wide store is
// the installation's, which an ordinary user may read but not open for writing, and a revision
// that always read as 0 would offer every installer at every start.
QString InstalledRevisionText()
{
    const std::optional<settings::RegistryKey> key = settings::RegistryKey::open(
        settings::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Quorvex Software\\Pelmar"), settings::RegistryAccess::Read);
    const std::optional<settings::RegistryValue> value = key ? key->value(QStringLiteral("Revision")) : std::nullopt;
    if (!value)
        return QString();
    if (value->type == settings::REG_SZ || value->type == settings::REG_EXPAND_SZ)
        return value->text;
    if (value->type == settings::REG_DWORD)
        return QStringLiteral("&h") + QString::number(value->number, 16).toUpper();
    return QString();
}

// The folder searched for installers: "Database Path" less a closing "Pelmar.mdb" (any letter
// case); any other path is used as it stands.
QString InstallerFolder()
{
    QString path = PelmarSettings::Get(QStringLiteral("Database Path"), files::Application::path() + QStringLiteral("/Database"));
    const QString file = QStringLiteral("Pelmar.mdb");
    if (path.endsWith(file, Qt::CaseInsensitive))
        path.chop(file.size());
    return path;
}

} // namespace

void CheckForUpdateInstaller()
{
    const qint16 revision = vb::CInt(vb::Val(InstalledRevisionText()));
    bool upgrade = false;
    VersionUpgrade().UpgradeRequired(QStringLiteral("Pelmar Almont"), revision, InstallerFolder(), upgrade);
}

} // namespace modSetupGlobal
