/*
 * Tests how the main database is found and opened: the stored path, the questions when it leads
 * nowhere, the update checker, the folder checks and failures of the open itself. A test stores
 * "Database Path", scripts the boxes it expects in their order and then calls OpenMainDatabase.
 * The outcome is read from the ProgramEnd exception, the stored setting and the active-details
 * object. That object must exist before the call, because the database is opened into it. Tests
 * without a scripted answer also check that no box appears.
 */
#include "startup/tests/StartupFixture.h"

#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/files/Application.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/ProgramEnd.h"
#include "tests/support/AsAnotherUser.h"

#include <QFileInfo>
#include <QUuid>

using modSetupGlobal::ProgramEnd;
using pelmartest::TextMatcher;

namespace {

const QString kInvalidDriveText = QStringLiteral(
    "The database path that you last logged onto could not be found.\n"
    "If you are accessing a database on another machine please make sure that machine is turned on.\n"
    "If this is not the case then select 'OK' to reset your database path. In either case you will need to "
    "restart the application.");

class OpenMainDatabaseTest : public pelmartest::StartupTest {
protected:
    // SetupDetails makes this object in a real start; these tests call the open directly and so
    // make it themselves.
    OpenMainDatabaseTest() { modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>(); }

    // Resolves symbolic links and dots, so two spellings of one file compare equal. The file must
    // exist: otherwise the result is empty.
    static QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }
    static QString openPath() { return canonical(modSetupGlobal::objActiveDetails->dbMain.Name()); }

    // The box quotes the path that failed, but proposes the default path whatever was stored. An
    // empty answer stands for Cancel.
    void expectInputBox(const QString &storedPath, const QString &answer)
    {
        env.answers()
            .expectInput(QStringLiteral("The Pelmar.mdb cannot be found at '") + storedPath
                             + QStringLiteral("'.\nPlease specify another file location."),
                         answer)
            .title(QStringLiteral("Cannot find database"))
            .proposing(defaultPath());
    }
    void expectUserCancelled()
    {
        env.answers()
            .expect(QStringLiteral("Database path is reverting to; ") + defaultPath(), ui::vbOK)
            .title(QStringLiteral("User Cancelled"))
            .icon(ui::vbInformation);
    }
    // Debug mode shows this box for a folder check; the rest of its text is left open.
    void expectFolderCheck(const QString &folder)
    {
        env.answers()
            .expect(TextMatcher::startsWith(QStringLiteral("Folder check of '") + folder + QStringLiteral("'")), ui::vbOK)
            .title(QStringLiteral("Folder Access"));
    }
};

TEST_F(OpenMainDatabaseTest, DatabaseAtTheStoredPathOpensWithoutAQuestion)
{
    store(QStringLiteral("Database Path"), defaultPath());
    modSetupGlobal::OpenMainDatabase();
    ASSERT_TRUE(databaseOpen());
    EXPECT_EQ(openPath(), canonical(defaultPath()));
    // The loaders' own connections open the same file with the same password.
    EXPECT_EQ(modSetupGlobal::objActiveDetails->strDatabasePath, defaultPath());
    // The object must have kept both path and password, since a connection of its own is opened
    // without either being passed in.
    EXPECT_TRUE(modSetupGlobal::objActiveDetails->OpenOwnConnection().IsOpen());
}

TEST_F(OpenMainDatabaseTest, MissingFileAnsweredWithAnotherPathOpensThatFile)
{
    // The folder "Moved" is missing but the first folder of the path exists, so the user is asked
    // for a file and not told of an invalid drive.
    const QString missing = env.root() + QStringLiteral("/Moved/Pelmar.mdb");
    // Quote, semicolon, blanks and dollar sign are ordinary characters of a folder name here and
    // must reach the file system unchanged.
    const QString other = copyOfDatabase(QStringLiteral("Client's data; rm -rf $HOME/Pelmar.mdb"));
    store(QStringLiteral("Database Path"), missing);
    expectInputBox(missing, other);

    modSetupGlobal::OpenMainDatabase();

    // The typed text is taken as a path and nothing else.
    EXPECT_EQ(setting(QStringLiteral("Database Path")), other);
    ASSERT_TRUE(databaseOpen());
    EXPECT_EQ(openPath(), canonical(other));
}

TEST_F(OpenMainDatabaseTest, AFolderTypedForTheFileIsAskedForAgain)
{
    store(QStringLiteral("Database Path"), QStringLiteral("unknown"));
    // The folder exists, but a database must be a file. The second box quotes the folder just
    // typed, which shows that an answer takes the place of the stored path.
    expectInputBox(QStringLiteral("unknown"), program() + QStringLiteral("/Database"));
    expectInputBox(program() + QStringLiteral("/Database"), defaultPath());
    modSetupGlobal::OpenMainDatabase();
    EXPECT_TRUE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, CancelRevertsToTheDefaultPath)
{
    store(QStringLiteral("Database Path"), QStringLiteral("unknown"));
    expectInputBox(QStringLiteral("unknown"), QString());
    // The message about the default path comes after Cancel and needs no further answer before the
    // open.
    expectUserCancelled();

    modSetupGlobal::OpenMainDatabase();

    // The default path is stored as well as used, so the next start does not ask again.
    EXPECT_EQ(setting(QStringLiteral("Database Path")), defaultPath());
    EXPECT_TRUE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, CancelWithTheDefaultMissingTooSaysSoAndEndsTheProgram)
{
    QFile::remove(defaultPath());
    const QString moved = env.root() + QStringLiteral("/Moved/Pelmar.mdb");
    store(QStringLiteral("Database Path"), moved);
    // There is nothing to fall back on: asking again would never end.
    expectInputBox(moved, QString());
    env.answers()
        .expect(QStringLiteral("Pelmar Database could not be opened."), ui::vbOK)
        .title(QStringLiteral("Data Failure"))
        .icon(ui::vbCritical);

    try {
        modSetupGlobal::OpenMainDatabase();
        ADD_FAILURE() << "the program goes on";
    } catch (const ProgramEnd &end) {
        // A status other than 0 marks the run as failed for whoever started the program.
        EXPECT_NE(end.status(), 0);
    }
    // Cancel leaves the stored path alone, so a file that is merely out of reach for now is found
    // again at the next start.
    EXPECT_EQ(setting(QStringLiteral("Database Path")), moved);
    EXPECT_FALSE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, MissingDefaultAcceptedEndsTheProgramAndForgetsThePath)
{
    QFile::remove(defaultPath());
    store(QStringLiteral("Database Path"), defaultPath());
    // The user accepts the proposed path, although no file is there. Unlike Cancel, this ends with
    // the stored path reset to "unknown".
    expectInputBox(defaultPath(), defaultPath());
    env.answers()
        .expect(QStringLiteral("Pelmar Database could not be opened."), ui::vbOK)
        .title(QStringLiteral("Data Failure"))
        .icon(ui::vbCritical);

    EXPECT_THROW(modSetupGlobal::OpenMainDatabase(), ProgramEnd);

    EXPECT_EQ(setting(QStringLiteral("Database Path")), QStringLiteral("unknown"));
    EXPECT_FALSE(databaseOpen());
}

// A path that cannot be reached at all, the answer to the box, and whether the stored path is then
// given up.
struct UnreachableCase {
    const char *name;
    bool linkLoop; // else a first folder (a "drive") that is not there
    int answer;
    bool forgetsThePath;
};

void PrintTo(const UnreachableCase &c, std::ostream *os) { *os << c.name; }

class OpenMainDatabaseUnreachableTest : public OpenMainDatabaseTest,
                                        public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(OpenMainDatabaseUnreachableTest, InvalidDriveBoxEndsTheProgram)
{
    QString stored;
    if (GetParam().linkLoop) {
        stored = env.root() + QStringLiteral("/Share/Pelmar.mdb");
        // The link points to itself, so following it never arrives at a folder and the system
        // reports an error instead of a missing file.
        ASSERT_TRUE(QFile::link(env.root() + QStringLiteral("/Share"), env.root() + QStringLiteral("/Share")));
    } else {
        // The random part makes sure that no such folder exists at the root of the machine running
        // the test.
        stored = QStringLiteral("/no-such-drive-") + QUuid::createUuid().toString(QUuid::Id128)
                 + QStringLiteral("/Data/Pelmar.mdb");
    }
    store(QStringLiteral("Database Path"), stored);
    // The second button, Cancel, is the default: pressing Enter without reading keeps the stored
    // path.
    env.answers()
        .expect(kInvalidDriveText, GetParam().answer)
        .title(QStringLiteral("Invalid Drive"))
        .icon(ui::vbExclamation)
        .buttons(ui::vbOKCancel)
        .defaultButton(2);

    EXPECT_THROW(modSetupGlobal::OpenMainDatabase(), ProgramEnd);

    // Both answers end the program; OK alone resets the path to "unknown".
    EXPECT_EQ(setting(QStringLiteral("Database Path")), GetParam().forgetsThePath ? QStringLiteral("unknown") : stored);
    EXPECT_FALSE(databaseOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OpenMainDatabaseUnreachableTest,
    ::testing::Values(UnreachableCase{"MissingDriveOkForgetsThePath", false, ui::vbOK, true},
                      UnreachableCase{"MissingDriveCancelKeepsThePath", false, ui::vbCancel, false},
                      UnreachableCase{"LoopOfLinksOkForgetsThePath", true, ui::vbOK, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The ways in which an existing file fails to open: the wrong password, foreign bytes, another
// holder, or no content.
enum class Damage { WrongPassword, Overwritten, HeldExclusively, Emptied };

// The number is the error that the database layer must report for this damage.
struct OpenFailureCase {
    const char *name;
    Damage damage;
    int number;
};

void PrintTo(const OpenFailureCase &c, std::ostream *os) { *os << c.name; }

class OpenMainDatabaseFailureTest : public OpenMainDatabaseTest,
                                    public ::testing::WithParamInterface<OpenFailureCase> {};

// Spoils the installation's database at program/Database/Pelmar.mdb as the case says.
void damage(Damage how, const QString &program, const QString &password, db::Database &holder)
{
    const QString path = program + QStringLiteral("/Database/Pelmar.mdb");
    switch (how) {
    case Damage::WrongPassword:
        // The file stays as it is; the settings now give a password that does not fit it.
        settings::InstallationSettings(program).setDatabasePassword(QStringLiteral("a wrong password"));
        break;
    case Damage::Overwritten: {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(8192, '\x5a'));
        break;
    }
    case Damage::Emptied:
        // The file still exists, so the search for the path succeeds and the failure comes from
        // the open.
        QFile(path).resize(0);
        break;
    case Damage::HeldExclusively:
        // Opened for exclusive use. The connection goes into the caller's variable because it must
        // stay open after this function returns; closing it would release the file.
        holder = db::DBEngine::OpenDatabase(path, true, false, QStringLiteral(";pwd=") + password);
        break;
    }
}

TEST_P(OpenMainDatabaseFailureTest, ALaterFailedOpenShowsTheMarkerAndThePathAndLeavesNoDatabase)
{
    store(QStringLiteral("Database Path"), defaultPath());
    // The first open of the run; the later ones come after a backup or a change of database.
    modSetupGlobal::OpenMainDatabase();
    ASSERT_TRUE(databaseOpen());
    // The run's own connection is closed first, so the holder can take the file for itself and the
    // next call has to open it anew.
    modSetupGlobal::objActiveDetails->dbMain.Close();
    db::Database holder;
    damage(GetParam().damage, program(), password(), holder);
    // For a wrong password the text is "3031-", a message, a new line, " (14) " and the path. The
    // path is escaped because its dots would otherwise match any character.
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression(
                    QStringLiteral("^%1-.+\\n \\(14\\) %2$").arg(GetParam().number).arg(QRegularExpression::escape(defaultPath())))),
                ui::vbOK)
        .icon(ui::vbCritical)
        .buttons(ui::vbOKOnly)
        .title(QStringLiteral("Pelmar"));

    // Returns normally: once the database has been open in this run, a failed open no longer ends
    // the program. A ProgramEnd here would fail the test.
    modSetupGlobal::OpenMainDatabase();

    EXPECT_FALSE(databaseOpen());
}

TEST_P(OpenMainDatabaseFailureTest, AtStartUpADamagedOrForeignFileGetsOneBoxAndAFailedEnd)
{
    store(QStringLiteral("Database Path"), defaultPath());
    db::Database holder;
    damage(GetParam().damage, program(), password(), holder);
    // Error 3356 means that someone else holds the file. Nothing is wrong with the file then, so
    // the advice to restore it must not appear.
    const bool fileAtFault = GetParam().number != 3356;
    if (fileAtFault)
        env.answers()
            .expect(QStringLiteral("The database '") + defaultPath()
                        + QStringLiteral("' is damaged or is not this installation's database.\nRestore it from a "
                                         "backup, or repair it, in the Backup and Restore window, then start Pelmar again."),
                    ui::vbOK)
            .icon(ui::vbCritical)
            .title(QStringLiteral("Database Failure"));
    else
        env.answers().expect(TextMatcher::startsWith(QStringLiteral("3356-")), ui::vbOK);

    // Stays 0 when no ProgramEnd comes, which is the expected result for the locked file; the
    // damaged ones must set another value.
    int status = 0;
    try {
        modSetupGlobal::OpenMainDatabase();
    } catch (const ProgramEnd &end) {
        status = end.status();
    }
    EXPECT_EQ(status != 0, fileAtFault);
    EXPECT_FALSE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, StartUpRemovesCopiesACutOffRestoreOrRepairLeft)
{
    store(QStringLiteral("Database Path"), defaultPath());
    const QString folder = QFileInfo(defaultPath()).absolutePath();
    // QFile::copy does not create folders, so "Temp" has to be there first.
    QDir().mkpath(folder + QStringLiteral("/Temp"));
    // One copy beside the database and two in its "Temp" folder. The last bears the plain name of
    // the database, so the folder decides there and not a special ending.
    const QStringList leftovers = {folder + QStringLiteral("/.Pelmar.mdb.new-0badf00d"),
                                   folder + QStringLiteral("/Temp/Pelmar.mdb.restore-0badf00d"),
                                   folder + QStringLiteral("/Temp/Pelmar.mdb")};
    for (const QString &copy : leftovers)
        ASSERT_TRUE(QFile::copy(defaultPath(), copy));
    modSetupGlobal::OpenMainDatabase();
    EXPECT_TRUE(databaseOpen());
    // All three are full copies that would open, so they go because of name and place, not because
    // of their content.
    for (const QString &copy : leftovers)
        EXPECT_FALSE(QFile::exists(copy)) << copy.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, OpenMainDatabaseFailureTest,
                         // An encrypted file whose bytes are damaged cannot be told from one
                         // opened with the wrong password.
                         ::testing::Values(OpenFailureCase{"WrongPassword", Damage::WrongPassword, 3031},
                                           OpenFailureCase{"OverwrittenFile", Damage::Overwritten, 3031},
                                           OpenFailureCase{"LockedFile", Damage::HeldExclusively, 3356},
                                           OpenFailureCase{"EmptiedFile", Damage::Emptied, 3343}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OpenMainDatabaseTest, WithoutTheUpdateCheckerTheDatabaseOpens)
{
    store(QStringLiteral("Database Path"), defaultPath());
    // Shows first that no checker is registered here; the open must then get past that error
    // without a box.
    EXPECT_THROW(modSetupGlobal::UpdateChecker(), vb::RuntimeError);
    modSetupGlobal::OpenMainDatabase();
    EXPECT_TRUE(databaseOpen());
}

class OpenMainDatabaseUpdateResultTest : public OpenMainDatabaseTest, public ::testing::WithParamInterface<int> {};

// Runs with results of the checker that do not stop the start; the open must follow each of them.
TEST_P(OpenMainDatabaseUpdateResultTest, UpdateCheckerIsCalledWithTheProgramAndTheDatabase)
{
    store(QStringLiteral("Database Path"), defaultPath());
    TestUpdateCheckerControl &updCheck = useTestUpdateChecker(static_cast<std::int16_t>(GetParam()));

    modSetupGlobal::OpenMainDatabase();

    ASSERT_EQ(updCheck.calls().size(), 1);
    // The order matters to the checker: the program folder with a slash at its end, the program's
    // name twice, the database path and the password.
    EXPECT_EQ(updCheck.calls().first(),
              QStringList({program() + QLatin1Char('/'), QStringLiteral("Pelmar"), QStringLiteral("Pelmar"),
                           defaultPath(), password()}));
    EXPECT_TRUE(databaseOpen());
}

// Result 1 is left out because it ends the program; the next test covers it.
INSTANTIATE_TEST_SUITE_P(NoUpdateUnderWay, OpenMainDatabaseUpdateResultTest, ::testing::Values(0, 2, 3));

TEST_F(OpenMainDatabaseTest, UpdateUnderWayEndsTheProgramBeforeTheFolderChecksAndTheOpen)
{
    store(QStringLiteral("Database Path"), defaultPath());
    // Debug mode would show every folder check; none may come.
    store(QStringLiteral("Virt Debug"), QStringLiteral("1"));
    // Result 1 reports an update under way. The program must let go before the database is opened,
    // or the update would meet a file in use.
    useTestUpdateChecker(1);

    EXPECT_THROW(modSetupGlobal::OpenMainDatabase(), ProgramEnd);

    EXPECT_FALSE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, UpdateCheckerIsCalledOnlyUntilTheFirstSuccessfulOpen)
{
    store(QStringLiteral("Database Path"), defaultPath());
    // Result 0 lets the start go on, so the number of calls depends on the opens alone.
    TestUpdateCheckerControl &updCheck = useTestUpdateChecker(0);
    // The first open fails: another program holds the file for itself.
    db::Database holder = db::DBEngine::OpenDatabase(defaultPath(), true, false, QStringLiteral(";pwd=") + password());
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("3356-")), ui::vbOK);

    modSetupGlobal::OpenMainDatabase();
    // The file must be released before the second attempt, or that would fail as the first did.
    holder.Close();
    modSetupGlobal::OpenMainDatabase();
    modSetupGlobal::OpenMainDatabase();

    // Three opens but two calls: the failed first one does not count as done, the second succeeds,
    // and the third no longer asks the checker.
    EXPECT_EQ(updCheck.calls().size(), 2);
    EXPECT_TRUE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, VirtDebugReportsBothFolderChecks)
{
    store(QStringLiteral("Database Path"), defaultPath());
    store(QStringLiteral("Virt Debug"), QStringLiteral("on"));
    // The program folder is checked before the database folder, and the second path keeps its
    // slash at the end.
    expectFolderCheck(program());
    expectFolderCheck(program() + QStringLiteral("/Database/"));

    modSetupGlobal::OpenMainDatabase();

    EXPECT_TRUE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, FailedProgramFolderCheckEndsTheProgram)
{
    store(QStringLiteral("Database Path"), defaultPath());
    // A folder that lists but takes no new file, whoever runs the test.
    files::Application::setPath(QStringLiteral("/proc"));
    // The box names the program folder, so the check stopped there and never came to the database
    // folder.
    env.answers()
        .expect(QStringLiteral("The folder '/proc' cannot be used: no file can be written in it."), ui::vbOK)
        .icon(ui::vbCritical);

    EXPECT_THROW(modSetupGlobal::OpenMainDatabase(), ProgramEnd);

    EXPECT_FALSE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, FailedDatabaseFolderCheckEndsTheProgramThoughTheProgramFolderPassed)
{
    const QString other = copyOfDatabase(QStringLiteral("ReadOnly/Pelmar.mdb"));
    const QString folder = QFileInfo(other).absolutePath();
    store(QStringLiteral("Database Path"), other);
    // Permission bits do not hold back the superuser, so the body runs as another user; otherwise
    // the check would pass when root runs the tests.
    EXPECT_TRUE(pelmartest::asAnotherUser(env.root(), [&] {
        // The folder can still be listed and entered, so the database is found and just the
        // writing of a new file fails.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        // The box names the database's folder, which shows that the program folder had already
        // passed.
        env.answers().expect(TextMatcher::startsWith(QStringLiteral("The folder '") + folder), ui::vbOK);

        EXPECT_THROW(modSetupGlobal::OpenMainDatabase(), ProgramEnd);

        // The right to write is given back, as the folder's files could not be removed without it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_FALSE(databaseOpen());
        env.answers().verify();
    }));
}

TEST_F(OpenMainDatabaseTest, DatabaseCopyIsAConnectionOfItsOwn)
{
    store(QStringLiteral("Database Path"), defaultPath());
    modSetupGlobal::OpenMainDatabase();
    db::Database copy = modSetupGlobal::OpenDatabaseCopy();
    EXPECT_EQ(canonical(copy.Name()), canonical(defaultPath()));
    // Closing the copy must not touch the main connection, although both are open on the same
    // file.
    copy.Close();
    EXPECT_TRUE(databaseOpen());
}

TEST_F(OpenMainDatabaseTest, DatabaseCopyFailureGoesToTheCaller)
{
    store(QStringLiteral("Database Path"), env.root() + QStringLiteral("/Gone/Pelmar.mdb"));
    // No box is scripted: unlike OpenMainDatabase, this function neither asks for another path nor
    // reports the failure itself.
    EXPECT_THROW(modSetupGlobal::OpenDatabaseCopy(), vb::RuntimeError);
}

} // namespace
