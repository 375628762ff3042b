/*
 * Runs the start-up sequence in a prepared environment and checks what it leaves behind: stored
 * settings, the open database, the help file and the boxes shown. A test that expects boxes queues
 * their answers before it calls SetupDetails or Main, because the answer must be ready when the
 * box opens. The state in modSetupGlobal outlives a call, so a test that runs the set-up more than
 * once calls ResetStartupState in between. The caption test at the end needs none of this and runs
 * without the fixture.
 */
#include "startup/tests/StartupFixture.h"

#include "platform/files/Application.h"
#include "platform/settings/RegistryKey.h"
#include "platform/settings/UserLocale.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MsgBoxConstants.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"
#include "startup/ProgramEnd.h"

#include <QFileInfo>
#include <QTimer>

using pelmartest::TextMatcher;

namespace {

class SetupDetailsTest : public pelmartest::StartupTest {
protected:
    // Gives "(none)" for a missing key as well as for a missing value, which keeps both apart from
    // a value stored as empty text.
    static QString installDir()
    {
        const auto key = settings::RegistryKey::open(settings::HKEY_LOCAL_MACHINE,
                                                     QStringLiteral("Software\\Quorvex Software\\Pelmar"));
        const auto value = key ? key->value(QStringLiteral("InstallDir")) : std::nullopt;
        return value ? value->text : QStringLiteral("(none)");
    }

    // Queues the answer to the box that asks for the database. The message quotes the stored path
    // as it stands, while the path proposed in the input field is the default one, whatever was
    // stored.
    void expectInputBoxFor(const QString &storedPath, const QString &answer)
    {
        env.answers()
            .expectInput(QStringLiteral("The Pelmar.mdb cannot be found at '") + storedPath
                             + QStringLiteral("'.\nPlease specify another file location."),
                         answer)
            .title(QStringLiteral("Cannot find database"))
            .proposing(defaultPath());
    }
};

TEST_F(SetupDetailsTest, FirstRunStoresTheDefaultsAndOpensTheDeliveredDatabase)
{
    modSetupGlobal::SetupDetails();

    EXPECT_EQ(setting(QStringLiteral("Database Path")), defaultPath());
    EXPECT_EQ(setting(QStringLiteral("ActiveFileList")), QStringLiteral("5"));
    EXPECT_EQ(setting(QStringLiteral("LastRunExePath")), program());
    // This has to be an ASSERT: the next check goes through objActiveDetails and must not run
    // without an open database.
    ASSERT_TRUE(databaseOpen());
    // Canonical paths are compared, so links or another spelling of the same path make no
    // difference.
    EXPECT_EQ(QFileInfo(modSetupGlobal::objActiveDetails->dbMain.Name()).canonicalFilePath(),
              QFileInfo(defaultPath()).canonicalFilePath());
    EXPECT_EQ(modSetupGlobal::strProcName, QStringLiteral("SetupDetails"));
    // An ordinary user cannot write the machine-wide registry: nothing is written, nothing is said.
    EXPECT_EQ(installDir(), QStringLiteral("(none)"));
    EXPECT_TRUE(env.answers().prompts().isEmpty());
}

TEST_F(SetupDetailsTest, InstallDirIsRecordedWhereTheMachineStoreMayBeWritten)
{
    // The right must be granted before the call, since InstallDir is written during the set-up.
    env.setMachineWritable(true);
    modSetupGlobal::SetupDetails();
    EXPECT_EQ(installDir(), program());
}

TEST_F(SetupDetailsTest, StoredActiveFileListIsKeptUnlessItIsMinusOne)
{
    // Only -1 is replaced, by the default 5. The 0 is there to show that zero counts as a real
    // choice and not as an unset value.
    const struct {
        QString stored;
        QString after;
    } cases[] = {{QStringLiteral("-1"), QStringLiteral("5")},
                 {QStringLiteral("0"), QStringLiteral("0")},
                 {QStringLiteral("7"), QStringLiteral("7")}};
    for (const auto &c : cases) {
        store(QStringLiteral("ActiveFileList"), c.stored);
        // Each turn must start like a new run of the program, without what the turn before left in
        // modSetupGlobal.
        modSetupGlobal::ResetStartupState();
        modSetupGlobal::SetupDetails();
        EXPECT_EQ(setting(QStringLiteral("ActiveFileList")), c.after) << c.stored.toStdString();
    }
}

TEST_F(SetupDetailsTest, HelpFileIsSetOnlyWhenPelmarChmIsInTheProgramFolder)
{
    modSetupGlobal::SetupDetails();
    EXPECT_TRUE(files::Application::helpFile().isEmpty());

    QFile chm(program() + QStringLiteral("/Pelmar.chm"));
    // Opening for writing creates the file and nothing is put into it: an empty help file is
    // enough, as its presence alone decides.
    ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    chm.close();
    modSetupGlobal::ResetStartupState();
    modSetupGlobal::SetupDetails();
    EXPECT_EQ(files::Application::helpFile(), program() + QStringLiteral("/Pelmar.chm"));
}

TEST_F(SetupDetailsTest, StoredLowerCaseUnknownAsksForTheDatabaseAgain)
{
    // In lower case the word is handled like a path that leads nowhere: the box quotes it, and the
    // answer then replaces it in the settings.
    store(QStringLiteral("Database Path"), QStringLiteral("unknown"));
    expectInputBoxFor(QStringLiteral("unknown"), defaultPath());

    modSetupGlobal::SetupDetails();

    EXPECT_EQ(setting(QStringLiteral("Database Path")), defaultPath());
    EXPECT_TRUE(databaseOpen());
}

TEST_F(SetupDetailsTest, WhoTestShowsThreeDeveloperBoxesTheLastAfterTheDatabaseIsFound)
{
    store(QStringLiteral("Who"), QStringLiteral("Test"));
    store(QStringLiteral("Database Path"), QStringLiteral("unknown"));
    // The expectations stand in the order in which the boxes come: two before the database is
    // asked for, the third once it has been found.
    env.answers().expect(QStringLiteral("setup1"), ui::vbOK).buttons(ui::vbOKOnly).icon(ui::vbNoIcon);
    env.answers().expect(QStringLiteral("setup2"), ui::vbOK).buttons(ui::vbOKOnly).icon(ui::vbNoIcon);
    expectInputBoxFor(QStringLiteral("unknown"), defaultPath());
    env.answers().expect(QStringLiteral("setup3"), ui::vbOK).buttons(ui::vbOKOnly).icon(ui::vbNoIcon);

    modSetupGlobal::SetupDetails();

    EXPECT_TRUE(databaseOpen());
}

// One answer to the error box, with whether the steps after the failing one are then expected to
// run.
struct StepErrorCase {
    const char *name;
    int answer;
    bool laterStepsRun;
};

void PrintTo(const StepErrorCase &c, std::ostream *os) { *os << c.name; }

class SetupDetailsStepErrorTest : public SetupDetailsTest, public ::testing::WithParamInterface<StepErrorCase> {};

TEST_P(SetupDetailsStepErrorTest, ErrorBoxNamesTheFailingStep)
{
    // A hand-edited list length that is no number fails step 8.
    store(QStringLiteral("ActiveFileList"), QStringLiteral("five"));
    env.answers()
        .expect(QStringLiteral("Error occured in SetupDetails LINE: 8\n13: Type mismatch"), GetParam().answer)
        .icon(ui::vbCritical)
        .buttons(ui::vbAbortRetryIgnore)
        .title(QStringLiteral("Pelmar"));
    // Ignoring brings up a second box with a warning; aborting does not, so that answer is queued
    // for the first case alone.
    if (GetParam().answer == ui::vbIgnore)
        env.answers()
            .expect(QStringLiteral("Please note that instabilities may occur in the application."), ui::vbOK)
            .title(QStringLiteral("Error Ignored"))
            .icon(ui::vbInformation);

    modSetupGlobal::SetupDetails();

    // After Ignore the second box is answered with OK, yet intResponse must still hold the button
    // of the error box.
    EXPECT_EQ(modSetupGlobal::intResponse, GetParam().answer);
    // LastRunExePath is written after step 8, so it tells whether the set-up went on: it equals
    // the program folder after Ignore and differs after Abort.
    EXPECT_EQ(setting(QStringLiteral("LastRunExePath")) == program(), GetParam().laterStepsRun);
    // Holds for Abort too, which shows that the database is opened before the failing step.
    EXPECT_TRUE(databaseOpen());
}

INSTANTIATE_TEST_SUITE_P(Answers, SetupDetailsStepErrorTest,
                         ::testing::Values(StepErrorCase{"IgnoreGoesOnWithTheNextStep", ui::vbIgnore, true},
                                           StepErrorCase{"AbortLeavesTheSetUp", ui::vbAbort, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SetupDetailsTest, ADatabaseThatWillNotOpenEndsTheRunAfterOneBox)
{
    // The file is present and intact; the wrong password in the installation's settings is what
    // makes the opening fail.
    settings::InstallationSettings(program()).setDatabasePassword(QStringLiteral("not the password"));
    env.answers()
        .expect(TextMatcher::startsWith(QStringLiteral("The database '") + defaultPath()
                                        + QStringLiteral("' is damaged or is not this installation's database.")),
                ui::vbOK)
        .icon(ui::vbCritical)
        .buttons(ui::vbOKOnly);

    // Zero stands for "no ProgramEnd arrived": if SetupDetails returns normally, the status stays
    // 0 and the check below fails.
    int status = 0;
    try {
        modSetupGlobal::SetupDetails();
    } catch (const modSetupGlobal::ProgramEnd &end) {
        status = end.status();
    }

    EXPECT_NE(status, 0);
    EXPECT_FALSE(databaseOpen());
    EXPECT_EQ(env.answers().messages().size(), 1);
}

TEST_F(SetupDetailsTest, MainUnderOtherSettingsWarnsAndSetsNothingUp)
{
    // Main looks at the regional settings first. With these it shows the warning and returns 0
    // before SetupDetails has written anything, which the missing LastRunExePath proves.
    settings::UserLocale::set(QLocale(QStringLiteral("en_US")));
    env.answers()
        .expect(TextMatcher::startsWith(QStringLiteral("Your regional settings are currently set to; English (United States)")),
                ui::vbOK)
        .title(QStringLiteral("Invalid Regional Settings"));
    EXPECT_EQ(modSetupGlobal::Main(), 0);
    EXPECT_EQ(setting(QStringLiteral("LastRunExePath")), QStringLiteral("(none)"));
}

TEST_F(SetupDetailsTest, MainEndsTheRunWhereTheSetUpEndsIt)
{
    // British settings pass the regional check, so this run gets as far as the set-up.
    settings::UserLocale::set(QLocale(QStringLiteral("en_GB")));
    QFile::remove(defaultPath());
    // The user's answer is the same path whose file was just removed, so the database still cannot
    // be opened and the second box follows.
    expectInputBoxFor(defaultPath(), defaultPath());
    env.answers().expect(QStringLiteral("Pelmar Database could not be opened."), ui::vbOK);
    // Main returns a normal status here; no exception may leave it, unlike SetupDetails, which
    // ends a run by throwing ProgramEnd.
    EXPECT_EQ(modSetupGlobal::Main(), 0);
    // The steps after the open never ran.
    EXPECT_EQ(setting(QStringLiteral("LastRunExePath")), QStringLiteral("(none)"));
}

TEST(MainCaptionTest, ShowsTheProductNameThreeBlanksAndTheVersion)
{
    EXPECT_EQ(modSetupGlobal::MainCaption(10, 1), QStringLiteral("Pelmar Almont   10.1"));
    EXPECT_EQ(modSetupGlobal::MainCaption(2, 0), QStringLiteral("Pelmar Almont   2.0"));

    QString caption;
    // The caption is handed to a callback, so no window is needed. The callback must have run by
    // the time SetMainCaption returns, as the text is compared straight after.
    modSetupGlobal::SetMainCaption([&](const QString &text) { caption = text; });
    EXPECT_EQ(caption, QStringLiteral("Pelmar Almont   ") + QString::number(files::Application::major())
                           + QLatin1Char('.') + QString::number(files::Application::minor()));
}

} // namespace
