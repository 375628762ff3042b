/*
 * Checks how CheckForUpdate creates, reads and refuses the settings in tblUpdateSettings, and what
 * it returns, shows and logs when the row, the update folder or the database cannot be used. A
 * test puts the table, folder and files into a starting state, queues the dialogs it expects and
 * calls check(). It then compares the table, the log and the properties of updCheck, which are
 * filled from the settings row during the check.
 */
#include "updater/clsUpdCheck.h"

#include "updater/tests/UpdateFixture.h"

#include "platform/basic/Conversions.h"

#include <QDir>

namespace {

using pelmartest::TextMatcher;
using updatertest::kPassword;

class clsUpdCheckSettingsTest : public updatertest::UpdateFixture {
protected:
    std::int16_t check() { return updCheck.CheckForUpdate(programFolderArg(), "Pelmar", "Pelmar", dbPath(), kPassword); }

    // Opens the database anew on each call, so it shows what was stored and not what updCheck
    // holds in memory. An empty table gives an empty vector.
    std::vector<QStringList> settingsRows() const
    {
        db::Database dbMain = openMain();
        db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblUpdateSettings"));
        std::vector<QStringList> rows;
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList row;
            // Null is written as "<Null>" so that a comparison can tell it from an empty text.
            for (int i = 0; i < 4; ++i)
                row << (rs.Fields(i).Value().isNull() ? QStringLiteral("<Null>") : vb::CStr(rs.Fields(i).Value()));
            rows.push_back(row);
        }
        return rows;
    }

    clsUpdCheck updCheck;
};

TEST_F(clsUpdCheckSettingsTest, FirstCheckCreatesTheTableWithItsDefaultRowAndFolder)
{
    // No settings are written and the folder is removed, so the check has to create the table, its
    // row and the folder by itself.
    QDir(package.folder()).removeRecursively();
    EXPECT_EQ(check(), 3) << "the new update folder holds no program file";

    db::Database dbMain = openMain();
    const db::TableDef table = dbMain.TableDefs(QStringLiteral("tblUpdateSettings"));
    const QStringList expectedFields = {"UPSExeName", "UPSUpdatePath", "UPSScriptName", "UPSAdvUpdate"};
    // Stops the test on a wrong count, since the loop below reads fields 0 to 3 by index.
    ASSERT_EQ(table.Fields().Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table.Fields(i).Name(), expectedFields[i]);
        EXPECT_EQ(table.Fields(i).Type(), db::dbText);
    }
    dbMain.Close();
    ASSERT_EQ(settingsRows().size(), 1u);
    EXPECT_EQ(settingsRows()[0], QStringList({"Pelmar", updatesFolder(), "UpdateScript.xml", "UpdateDLLChecker"}));
    EXPECT_TRUE(QDir(package.folder()).exists());
    EXPECT_EQ(logLines(), QStringList({"Log start date -", "Creating Default values in tblUpdateSettings "}));
    EXPECT_EQ(updCheck.UpdateFileLocation(), updatesFolder());
    EXPECT_EQ(updCheck.ExecutableName(), "Pelmar");
    EXPECT_EQ(updCheck.TempruntimeExename(), "Pelmar");
    EXPECT_EQ(updCheck.DllUpdateFileName(), "UpdateDLLChecker");
    EXPECT_EQ(updCheck.DatabasePath(), dbPath());
    EXPECT_EQ(updCheck.DatabasePassword(), kPassword);
    EXPECT_EQ(updCheck.OriginalFilePathLocation(), programFolderArg());
}

TEST_F(clsUpdCheckSettingsTest, AnEmptyTableGetsItsDefaultRowAgainAndAnOldLogIsOnlyAppendedTo)
{
    writeSettings({});
    // The name is spelled with a capital L, unlike the "Updatelog.txt" looked for below. The check
    // has to find the existing log whatever its case and append to it.
    updatertest::writeFile(programPath("UpdateLog.txt"), "Old entry -01/01/2020 10:00:00\n");
    EXPECT_EQ(check(), 3);
    ASSERT_EQ(settingsRows().size(), 1u);
    EXPECT_EQ(settingsRows()[0][0], "Pelmar");
    // There is no "Log start date -" line here, because that line only opens a new log.
    EXPECT_EQ(logLines(), QStringList({"Old entry", "Creating Default values in tblUpdateSettings "}));
    EXPECT_FALSE(QFile::exists(programPath("Updatelog.txt"))) << "the existing log keeps its name";
}

TEST_F(clsUpdCheckSettingsTest, AnExistingRowIsReadAsItStands)
{
    // The first row is the one used: the script name expected below is its "Script.xml", not
    // "Other.xml".
    writeSettings({{"Pelmar", updatesFolder(), "Script.xml", vb::Variant::null()},
                   {"Other", "/elsewhere/", "Other.xml", "Other"}});
    offerProgram(1, 0, 0, 1);
    EXPECT_EQ(check(), 0) << "equal versions";
    EXPECT_EQ(updCheck.ScriptFileName(), "Script.xml");
    EXPECT_EQ(updCheck.DllUpdateFileName(), "") << "a Null updater name leaves the property empty";
    EXPECT_EQ(updCheck.OriginalFileVersion(), "101");
    EXPECT_EQ(updCheck.NewFileVersion(), "101");
    EXPECT_EQ(settingsRows().size(), 2u);
    EXPECT_TRUE(logLines().isEmpty()) << "a check that finds nothing logs nothing";
}

TEST_F(clsUpdCheckSettingsTest, AnEmptyScriptNameStopsTheCheckUntilTheRowIsMended)
{
    writeSettings({{"Pelmar", updatesFolder(), "", "UpdateDLLChecker"}});
    offerProgram(1, 0, 0, 2);
    EXPECT_EQ(check(), 0);
    db::Database dbMain = openMain();
    dbMain.Execute(QStringLiteral("UPDATE tblUpdateSettings SET UPSScriptName = 'UpdateScript.xml'"));
    dbMain.Close();
    env.answers().expect(TextMatcher::startsWith("A newer version of your application has been found"), ui::vbNo);
    // Answering No also returns 1, so 1 does not mean that something was installed.
    EXPECT_EQ(check(), 1) << "the second check reads the settings again";
}

TEST_F(clsUpdCheckSettingsTest, AProgramNameWithAPathIsRefused)
{
    // No program is offered in this test, so the refusal rests on the name in the row alone.
    writeSettings({{"../Pelmar", updatesFolder(), "UpdateScript.xml", "UpdateDLLChecker"}});
    env.answers()
        .expect("The update has not been installed: the program file name '../Pelmar' in tblUpdateSettings is not a "
                "plain file name.\nThe application will start as before.",
                ui::vbOK)
        .title("Program update")
        .icon(ui::vbCritical);
    EXPECT_EQ(check(), 0);
    EXPECT_EQ(logLines(), QStringList({"Log start date -",
                                       "Update refused - the program file name '../Pelmar' in tblUpdateSettings is not "
                                       "a plain file name"}));
}

TEST_F(clsUpdCheckSettingsTest, AMissingDatabaseIsReportedAndNoCheckIsMade)
{
    // Two dialogs are expected in this order: the plain message, then the error report with number
    // 3024.
    env.answers().expect("Database not found by the update program", ui::vbOK).title("Update Program");
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression(" - 3024 in Update Program\\(dbDetails\\) Linenumber\\(\\)$")),
                ui::vbOK)
        .title("Update Program [1.0.0]")
        .icon(ui::vbCritical);
    EXPECT_EQ(updCheck.CheckForUpdate(programFolderArg(), "Pelmar", "Pelmar", programPath("Missing.mdb"), kPassword), 0);
}

TEST_F(clsUpdCheckSettingsTest, ADefaultFolderThatCannotBeMadeIsReportedAndTheTableStaysEmpty)
{
    QDir(package.folder()).removeRecursively();
    // A plain file takes the place of the folder, so making the folder fails with error 58.
    updatertest::writeFile(package.folder(), "a file where the folder would go");
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression(" - 58 in Update Program\\(SetDatabase\\) Linenumber\\(\\)$")),
                ui::vbOK)
        .icon(ui::vbCritical);
    EXPECT_EQ(check(), 0);
    // The default row must not be stored when its folder could not be made. The table stays empty,
    // and a later check finds no row and sets up the defaults again.
    EXPECT_TRUE(settingsRows().empty());
    EXPECT_TRUE(logLines().isEmpty());
}

} // namespace
