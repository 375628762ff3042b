// The whole set-up of a start on a delivered database that is already up to date: the settings,
// the location test, the folder checks, the open and the upgrade chain finding nothing to do.
#include "activestate/clsActiveDetails.h"
#include "platform/db/DBEngine.h"
#include "platform/files/Application.h"
#include "platform/settings/Locations.h"
#include "startup/modSetupGlobal.h"
#include "tests/support/ScriptedAnswerer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// A program folder of its own with a copy of the build's delivered installation, brought up to
// date by one set-up before anything is measured.
class World {
public:
    World()
    {
        const QString program = m_dir.path() + QStringLiteral("/Pelmar");
        QDir().mkpath(program + QStringLiteral("/Database"));
        const QString delivered = QStringLiteral(PELMAR_PROGRAM_DIR);
        if (!QFile::copy(delivered + QStringLiteral("/Database/Pelmar.mdb"), program + QStringLiteral("/Database/Pelmar.mdb"))
            || !QFile::copy(delivered + QStringLiteral("/Pelmar.ini"), program + QStringLiteral("/Pelmar.ini")))
            throw std::runtime_error("no delivered installation in " PELMAR_PROGRAM_DIR);
        files::Application::setPath(program);
        files::Application::setExeName(QStringLiteral("Pelmar"));
        settings::Locations::setUserFolder(m_dir.path() + QStringLiteral("/user"));
        settings::Locations::setMachineFolder(m_dir.path() + QStringLiteral("/machine"));
        settings::Locations::setMachineFolderReadOnly(true);
        runSetup();
    }
    ~World() { modSetupGlobal::ResetStartupState(); }

    static void runSetup()
    {
        modSetupGlobal::ResetStartupState();
        modSetupGlobal::SetupDetails();
        if (!modSetupGlobal::objActiveDetails || !modSetupGlobal::objActiveDetails->dbMain.IsOpen())
            throw std::runtime_error("the set-up did not open the database");
    }

private:
    QTemporaryDir m_dir;
    // Any box would be a fault here: the strict answerer refuses it.
    pelmartest::ScriptedAnswerer m_answers;
};

World &world()
{
    static World w;
    return w;
}

// A set-up in a process that has opened the file before: its key is not derived again.
void BM_SetupDetailsWarm(benchmark::State &state)
{
    world();
    for (auto _ : state)
        World::runSetup();
}
BENCHMARK(BM_SetupDetailsWarm)->Unit(benchmark::kMillisecond);

// A start as from a fresh process: the file's key is derived from the password again.
void BM_SetupDetailsCold(benchmark::State &state)
{
    world();
    for (auto _ : state) {
        modSetupGlobal::ResetStartupState();
        db::DBEngine::CloseIdleConnections();
        World::runSetup();
    }
}
BENCHMARK(BM_SetupDetailsCold)->Unit(benchmark::kMillisecond);

} // namespace
