#include "platform/com/ComponentRegistry.h"
#include "platform/settings/Locations.h"
#include "tests/support/TestEnvironment.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What the installation registers, by the identifiers the program creates them with.
const char *const kCreatable[] = {"Vaultry.clsMain", "Norrow.clsUpdCheck", "Selvane.LoadData"};

} // namespace

TEST(InstallComponentsTest, RegistersEveryShippedComponentForTheUser)
{
    pelmartest::TestEnvironment env;
    for (const char *progId : kCreatable)
        EXPECT_TRUE(com::ComponentRegistry::clsidOf(progId).isEmpty()) << progId;

    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tool writes where the user's settings live; point that at the test's own folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.root() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("HOME"), env.root());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(INSTALL_COMPONENTS), {qEnvironmentVariable("PELMAR_PROGRAM_DIR")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    settings::Locations::setUserFolder(env.root() + QStringLiteral("/config/Quorvex"));
    for (const char *progId : kCreatable) {
        EXPECT_FALSE(com::ComponentRegistry::clsidOf(progId).isEmpty()) << progId;
        EXPECT_NO_THROW(com::createObject(progId)) << progId;
    }
}
