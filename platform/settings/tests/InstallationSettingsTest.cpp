/*
 * Stores values through one InstallationSettings and reads them through a second one that is given
 * the program folder by name. This shows that the values come from the file and that the default
 * folder is the same one.
 */
#include "platform/settings/InstallationSettings.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>

#include <gtest/gtest.h>

class InstallationSettingsTest : public pelmartest::PelmarTest {};

TEST_F(InstallationSettingsTest, KeepsItsValuesInAnOwnerOnlyFileOfTheProgramFolder)
{
    settings::InstallationSettings installation;
    EXPECT_EQ(installation.fileName(), env.programFolder() + QStringLiteral("/Pelmar.ini"));
    EXPECT_EQ(installation.databasePassword(), QString());
    // Equals sign, comma and quotes have a meaning in INI syntax, so this value survives only if
    // it is escaped.
    ASSERT_TRUE(installation.setDatabasePassword(QStringLiteral("s3cr=t, \"x\"")));
    ASSERT_TRUE(installation.setUpdatePublicKey(QStringLiteral("00ff")));

    const settings::InstallationSettings reread(env.programFolder());
    EXPECT_EQ(reread.databasePassword(), QStringLiteral("s3cr=t, \"x\""));
    EXPECT_EQ(reread.updatePublicKey(), QStringLiteral("00ff"));
    namespace fs = std::filesystem;
    // Compares the whole set of permissions, so a single extra bit for group or others fails.
    EXPECT_EQ(fs::status(installation.fileName().toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}
