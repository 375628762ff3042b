#pragma once

#include "activestate/clsActiveDetails.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/SettingsStore.h"
#include "startup/modSetupGlobal.h"
#include "startup/tests/TestUpdateChecker.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace pelmartest {

/**
 * A program folder of the test's own holding a copy of the delivered installation (the database
 * and Pelmar.ini as the build delivers them), fresh settings, and start-up as at the beginning
 * of a run.
 */
class StartupTest : public PelmarTest {
protected:
    StartupTest()
    {
        const QString delivered = qEnvironmentVariable("PELMAR_DELIVERED_DIR");
        QDir().mkpath(program() + QStringLiteral("/Database"));
        EXPECT_TRUE(QFile::copy(delivered + QStringLiteral("/Database/Pelmar.mdb"), defaultPath()))
            << "no delivered database in " << delivered.toStdString();
        EXPECT_TRUE(QFile::copy(delivered + QStringLiteral("/Pelmar.ini"), program() + QStringLiteral("/Pelmar.ini")));
        modSetupGlobal::ResetStartupState();
    }
    ~StartupTest() override { modSetupGlobal::ResetStartupState(); }

    QString program() const { return env.programFolder(); }
    QString defaultPath() const { return program() + QStringLiteral("/Database/Pelmar.mdb"); }
    QString password() const { return settings::InstallationSettings(program()).databasePassword(); }

    // Returns a setting of "Quorvex"/"Pelmar"; "(none)" when it was never written.
    static QString setting(const QString &key)
    {
        return settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), key, QStringLiteral("(none)"));
    }
    static void store(const QString &key, const QString &value)
    {
        settings::SaveSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), key, value);
    }

    // Copies the delivered database to another place of the test's folder and returns its path.
    QString copyOfDatabase(const QString &relativePath) const
    {
        const QString path = env.root() + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(QFile::copy(defaultPath(), path));
        return path;
    }

    // Registers the stand-in for the update checker and returns its control, the stand-in being
    // the program-wide instance from now on.
    static TestUpdateCheckerControl &useTestUpdateChecker(std::int16_t result)
    {
        EXPECT_TRUE(com::ComponentRegistry::registerClass(QLatin1String(Norrow::kClsUpdCheckClsid),
                                                          QLatin1String(Norrow::kClsUpdCheckProgId),
                                                          QStringLiteral(TEST_UPDATE_CHECKER_PATH)));
        auto &control = dynamic_cast<TestUpdateCheckerControl &>(modSetupGlobal::UpdateChecker());
        control.setResult(result);
        return control;
    }

    static bool databaseOpen()
    {
        return modSetupGlobal::objActiveDetails && modSetupGlobal::objActiveDetails->dbMain.IsOpen();
    }
};

} // namespace pelmartest
