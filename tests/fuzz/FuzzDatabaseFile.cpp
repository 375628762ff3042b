// A database file as start-up and restore meet it: truncated, random, plain, keyed with another
// password, or damaged inside. Start-up opens it from the stored "Database Path"; restore puts it in
// place of the live database. Promises: no crash; start-up either holds a database that opens with
// the installation's password or has told the user and ended; the live database is replaced only by
// a file that opens with the password, and is otherwise left byte for byte, with nothing left beside it.
#include "tests/fuzz/FuzzDatabases.h"
#include "tests/fuzz/FuzzSupport.h"

#include "activestate/clsActiveDetails.h"
#include "backup/modRepair.h"
#include "platform/basic/RuntimeError.h"
#include "platform/settings/InstallationSettings.h"
#include "startup/PelmarSettings.h"
#include "startup/ProgramEnd.h"
#include "startup/modSetupGlobal.h"

#include <QDir>

namespace {

using pelmarfuzz::require;

void startUpWith(const QString &path)
{
    PelmarSettings::Save(QStringLiteral("Database Path"), path);
    pelmarfuzz::DecliningAnswerer answers;
    modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
    bool ended = false;
    try {
        modSetupGlobal::OpenMainDatabase();
    } catch (const modSetupGlobal::ProgramEnd &) {
        ended = true;
    }
    const bool open = modSetupGlobal::objActiveDetails->dbMain.IsOpen();
    modSetupGlobal::objActiveDetails.reset();
    if (open) {
        require(!ended, QStringLiteral("start-up ended with the database open"));
        require(modRepair::OpensWithPassword(path, pelmarfuzz::kPassword),
                QStringLiteral("start-up holds a database that does not open with the password"));
    } else {
        require(!answers.prompts().isEmpty(), QStringLiteral("start-up refused the database without telling the user"));
    }
}

void restoreWith(const pelmarfuzz::World &world, const QString &path)
{
    const QString live = world.root() + QStringLiteral("/Live/Pelmar.mdb");
    require(pelmarfuzz::writeFile(live, pelmarfuzz::liveDatabase()), QStringLiteral("no live database"));
    bool replaced = true;
    try {
        modRepair::ReplaceDatabaseFile(path, live, pelmarfuzz::kPassword);
    } catch (const vb::RuntimeError &) {
        replaced = false;
    }
    if (replaced)
        require(modRepair::OpensWithPassword(live, pelmarfuzz::kPassword),
                QStringLiteral("the database put in place does not open"));
    else
        require(pelmarfuzz::readFile(live) == pelmarfuzz::liveDatabase(), QStringLiteral("a refused file changed the live one"));
    require(QDir(world.root() + QStringLiteral("/Live")).entryList(QDir::Files | QDir::Hidden) == QStringList{"Pelmar.mdb"},
            QStringLiteral("something was left beside the live database"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256 * 1024)
        return -1;
    pelmarfuzz::World world;
    settings::InstallationSettings(world.programFolder()).setDatabasePassword(pelmarfuzz::kPassword);
    const QString path = world.programFolder() + QStringLiteral("/Database/Pelmar.mdb");
    require(pelmarfuzz::writeFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))),
            QStringLiteral("no database file written"));
    startUpWith(path);
    restoreWith(world, path);
    return 0;
}
