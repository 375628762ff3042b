// The settings files read at start-up, as anything may have left them: the user's settings
// ("Quorvex.ini"), the user's and the machine's registry ("registry.ini") and the installation's
// settings ("Pelmar.ini"). Promises: every read gives a text or the default, never a crash; a value
// the program stores is read back as it was stored, whatever else the file holds; the machine's store
// stays unwritten by an ordinary user.
#include "tests/fuzz/FuzzSupport.h"

#include "platform/basic/RuntimeError.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/RegistryKey.h"
#include "startup/PelmarSettings.h"
#include "startup/RegKeys.h"

namespace {

using pelmarfuzz::require;

const QStringList kStartupKeys = {"Database Path", "ActiveFileList", "LastRunExePath", "AutoAnnual", "BackupOnExit",
                                  "AutoUpdate Path", "User", "Who", "Vista Test", "Virt Debug"};

void readEverything(const pelmarfuzz::World &world)
{
    for (const QString &key : kStartupKeys)
        PelmarSettings::Get(key, QStringLiteral("(default)"));
    PelmarSettings::WhoIsTest();
    const settings::InstallationSettings installation(world.programFolder());
    installation.databasePassword();
    installation.updatePublicKey();
    for (settings::HKEY root : {settings::HKEY_CURRENT_USER, settings::HKEY_LOCAL_MACHINE}) {
        for (const char *path : {"Software\\Quorvex Software\\Pelmar", "Software\\Quorvex Software\\Tavry\\",
                                 "Software\\Classes\\CLSID", ""}) {
            RegKeys::GetRegistryValue(root, QLatin1String(path), QStringLiteral("Revision"));
            if (const auto key = settings::RegistryKey::open(root, QLatin1String(path))) {
                for (const QString &name : key->valueNames())
                    key->value(name);
                key->subkeyNames();
            }
        }
    }
}

void storedIsReadBack(const pelmarfuzz::World &world, const QString &value)
{
    const QString file = world.userFolder() + QStringLiteral("/Quorvex.ini");
    const QByteArray before = pelmarfuzz::readFile(file);
    try {
        PelmarSettings::Save(QStringLiteral("Database Path"), value);
        require(PelmarSettings::Get(QStringLiteral("Database Path")) == value,
                QStringLiteral("a stored setting reads back otherwise: ") + value);
    } catch (const vb::RuntimeError &e) {
        // A file the store cannot read is refused as a whole, and left as it is.
        require(e.number() == vb::ErrInvalidCall && pelmarfuzz::readFile(file) == before,
                QStringLiteral("a refused save changed the settings file"));
    }
    // A registry text ends at its first NUL character, as on Windows.
    QString written = value;
    if (RegKeys::SetRegistryString(RegKeys::HKEY_CURRENT_USER, QStringLiteral("Software\\Quorvex Software\\Pelmar"),
                                   QStringLiteral("InstallDir"), written))
        require(RegKeys::GetRegistryValue(RegKeys::HKEY_CURRENT_USER, QStringLiteral("Software\\Quorvex Software\\Pelmar"),
                                          QStringLiteral("InstallDir"))
                    == written.left(written.indexOf(QChar(0))),
                QStringLiteral("a registry value reads back otherwise: ") + written);
    QString machine = value;
    require(!RegKeys::SetRegistryString(RegKeys::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Quorvex Software\\Pelmar"),
                                        QStringLiteral("InstallDir"), machine),
            QStringLiteral("an ordinary user wrote the machine's registry"));
}

} // namespace

// The input: the four files in turn, then a value to store.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 64 * 1024)
        return -1;
    const QList<QByteArray> parts = pelmarfuzz::split(data, size, 5);
    pelmarfuzz::World world;
    pelmarfuzz::writeFile(world.userFolder() + QStringLiteral("/Quorvex.ini"), parts[0]);
    pelmarfuzz::writeFile(world.userFolder() + QStringLiteral("/registry.ini"), parts[1]);
    pelmarfuzz::writeFile(world.machineFolder() + QStringLiteral("/registry.ini"), parts[2]);
    pelmarfuzz::writeFile(world.programFolder() + QStringLiteral("/Pelmar.ini"), parts[3]);
    const QByteArray machineBefore = pelmarfuzz::readFile(world.machineFolder() + QStringLiteral("/registry.ini"));
    readEverything(world);
    storedIsReadBack(world, QString::fromUtf8(parts[4]).left(300));
    storedIsReadBack(world, QStringLiteral("C:\\Program Files\\Pelmar;x=\"[y]\" #z"));
    require(pelmarfuzz::readFile(world.machineFolder() + QStringLiteral("/registry.ini")) == machineBefore,
            QStringLiteral("the machine's registry file changed"));
    return 0;
}
