/*
 * Pins down how GetSetting and SaveSetting behave on an ini file in the user folder, one file per
 * first argument, with the second argument as section. The tests change that file both through the
 * store and directly through QSettings or QFile, then read it back through the store. That fixes
 * when an outside change must be seen: at the next read, or, while a OneLookPerFile object lives,
 * only after a save or the end of the outermost object. The last tests cover names and files the
 * store has to refuse or cope with.
 */
#include "platform/basic/RuntimeError.h"
#include "platform/settings/Locations.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using settings::GetSetting;
using settings::SaveSetting;

class SettingsStoreTest : public pelmartest::PelmarTest {};

TEST_F(SettingsStoreTest, ReadsTheCallersDefaultUntilWritten)
{
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "ActiveFileList", "0"), QStringLiteral("0"));
    // The default of the first read must not stick: the same missing setting gives 0 and then -1,
    // each time the caller's own. Reading must not create the file either.
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "ActiveFileList", "-1"), QStringLiteral("-1"));
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QString());
    EXPECT_FALSE(QFile::exists(env.userFolder() + QStringLiteral("/Quorvex.ini")));
}

TEST_F(SettingsStoreTest, KeepsTextsExactlyPerApplicationAndSection)
{
    // Texts that an ini file could mangle: a lone blank, list commas, a semicolon, the @ prefix
    // QSettings uses for encoded values, and a non-ASCII sign. The empty text comes last; with the
    // default x below, a saved empty text can be told from a missing one.
    const QStringList values{QStringLiteral("/home/ann/Pelmar/Database/Pelmar.mdb"), QStringLiteral("True"),
                             QStringLiteral(" "), QStringLiteral("a, b; c=d"), QStringLiteral("@Variant(0)"),
                             QStringLiteral("£ 1,000"), QString()};
    for (const QString &v : values) {
        SaveSetting("Quorvex", "Pelmar", "Database Path", v);
        EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Database Path", "x"), v);
    }
    SaveSetting("Quorvex", "Testing", "DateTime", "1");
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "DateTime", "none"), QStringLiteral("none"));
    EXPECT_EQ(GetSetting("Other", "Testing", "DateTime", "none"), QStringLiteral("none"));
    EXPECT_TRUE(QFile::exists(env.userFolder() + QStringLiteral("/Quorvex.ini")));
}

TEST_F(SettingsStoreTest, SeesAValueWrittenBehindItsBack)
{
    SaveSetting("Quorvex", "Pelmar", "User", "0");
    {
        // The inner scope matters: QSettings writes its pending changes to disk when it is
        // destroyed, so the file is complete before the store reads it.
        QSettings other(env.userFolder() + QStringLiteral("/Quorvex.ini"), QSettings::IniFormat);
        other.setValue("Pelmar/User", "1");
    }
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "User", "0"), QStringLiteral("1"));
}

TEST_F(SettingsStoreTest, SeesEachChangeBehindItsBackAlsoRightAfterAReadAndOfTheSameLength)
{
    const QString file = env.userFolder() + QStringLiteral("/Quorvex.ini");
    // The three words all have four letters, so the file size cannot give the change away. The
    // second read of each round must repeat the first, and the next write follows at once.
    for (const char *value : {"Test", "Prod", "Demo"}) {
        {
            QSettings other(file, QSettings::IniFormat);
            other.setValue("Pelmar/Who", value);
        }
        EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QLatin1String(value));
        EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QLatin1String(value));
    }
    // With the file gone, the value read a moment ago must not survive; the default comes back.
    QFile::remove(file);
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who", "none"), QStringLiteral("none"));
}

TEST_F(SettingsStoreTest, WhileOneLookPerFileLivesAChangeBehindItsBackWaitsAndItsOwnSaveDoesNot)
{
    const QString file = env.userFolder() + QStringLiteral("/Quorvex.ini");
    SaveSetting("Quorvex", "Pelmar", "Who", "Prod");
    const auto writeBehind = [&](const char *value) {
        QSettings other(file, QSettings::IniFormat);
        other.setValue("Pelmar/Who", value);
    };
    {
        const settings::OneLookPerFile once;
        EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QStringLiteral("Prod"));
        writeBehind("Test");
        EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QStringLiteral("Prod")) << "the file is looked at once";
        {
            // Objects may nest. The end of the inner one must not trigger a fresh look while the
            // outer one lives.
            const settings::OneLookPerFile nested;
            EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QStringLiteral("Prod"));
        }
        EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QStringLiteral("Prod")) << "the outer one still lives";
        // Saving User reads the file again, which also brings in the Who value Test that was
        // written behind the store's back and held off until now.
        SaveSetting("Quorvex", "Pelmar", "User", "1");
        EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "User"), QStringLiteral("1"));
        EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QStringLiteral("Test")) << "a save reads the file again";
        writeBehind("Demo");
    }
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Who"), QStringLiteral("Demo"));
}

TEST_F(SettingsStoreTest, RejectsAnEmptyNameAndAStoreItCannotWrite)
{
    EXPECT_THROW(GetSetting("Quorvex", "", "User"), vb::RuntimeError);
    // A plain file stands where a parent folder would be needed, so the folder below it cannot be
    // created and the save has to throw.
    QFile blocker(env.root() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    settings::Locations::setUserFolder(blocker.fileName() + QStringLiteral("/user"));
    EXPECT_THROW(SaveSetting("Quorvex", "Pelmar", "User", "1"), vb::RuntimeError);
}

// A hand-edited file with a line the store cannot read (here a section that never closes) still
// takes a new value; the save is not reported as failed, so start-up goes on.
TEST_F(SettingsStoreTest, SavesIntoAFileWithALineItCannotReadAndSaysNoFailure)
{
    const QString file = env.userFolder() + QStringLiteral("/Quorvex.ini");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ePlmar\n=\n\\");
    }
    EXPECT_NO_THROW(SaveSetting("Quorvex", "Pelmar", "Database Path", "/data/Pelmar.mdb"));
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "Database Path", "none"), QStringLiteral("/data/Pelmar.mdb"));
    EXPECT_NO_THROW(SaveSetting("Quorvex", "Pelmar", "BackupOnExit", "True"));
    EXPECT_EQ(GetSetting("Quorvex", "Pelmar", "BackupOnExit", "none"), QStringLiteral("True"));
}
