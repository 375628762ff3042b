/*
 * Gives each test its own installation in a temporary folder and points the program's global paths
 * and settings at it. The global state is reset both before and after, so nothing passes from one
 * test to the next.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/files/Application.h"
#include "platform/settings/Locations.h"
#include "platform/settings/UserLocale.h"

#include <QDir>

#include <vector>

namespace pelmartest {

namespace {

// Built on first use, so a reset can be registered even while other static objects are being set
// up.
std::vector<std::function<void()>> &resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

TestEnvironment::TestEnvironment()
{
    // Must come before the paths are set below, as it would undo them.
    runResets();
    EXPECT_TRUE(m_root.isValid()) << "no temporary folder for the test";
    for (const QString &folder : {programFolder(), userFolder(), machineFolder()})
        QDir().mkpath(folder);
    files::Application::setPath(programFolder());
    files::Application::setExeName(QStringLiteral("Pelmar"));
    settings::Locations::setUserFolder(userFolder());
    settings::Locations::setMachineFolder(machineFolder());
    settings::Locations::setMachineFolderReadOnly(true);
}

TestEnvironment::~TestEnvironment()
{
    m_answers.verify();
    runResets();
}

void TestEnvironment::setMachineWritable(bool writable)
{
    settings::Locations::setMachineFolderReadOnly(!writable);
}

void TestEnvironment::addReset(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

// Registered resets run last, in the order they were added, and stay registered for later runs.
void TestEnvironment::runResets()
{
    files::Application::reset();
    settings::Locations::reset();
    settings::UserLocale::reset();
    for (const auto &reset : resets())
        reset();
}

} // namespace pelmartest
