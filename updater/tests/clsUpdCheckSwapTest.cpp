/*
 * Runs the stages of the swap after the first, the update of the checker's own library and the
 * timer window. The running name passed to check() picks the stage: "apphold" makes the temporary
 * copy, "apptemp" backs up the old program and puts the new one in its place, and "Pelmar" starts
 * a normal check. The fixture keeps the bytes of both programs, so a test can tell by content
 * which one sits where. ui::ModalHook handles windows in place of a user, which lets a test change
 * files between two attempts. Hooks and answers are set before check().
 */
#include "updater/clsUpdCheck.h"

#include "updater/frmTimer.h"
#include "updater/frmUpdate.h"
#include "updater/mdlUpdCheck.h"
#include "updater/tests/UpdateFixture.h"

#include <QDir>

namespace {

using pelmartest::TextMatcher;
using updatertest::kPassword;

// Gives empty bytes for a file that cannot be opened, so a match with newProgram or oldProgram
// also proves that the file is there.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** The later stages of the swap and the updater program, each run as the process would run it. */
class clsUpdCheckSwapTest : public updatertest::UpdateFixture {
protected:
    clsUpdCheckSwapTest()
    {
        writeDefaultSettings();
        offerProgram(1, 0, 0, 2);
        // Read back after offerProgram() has written both files: the package's copy is the new
        // program, the one in the program folder the old.
        newProgram = bytesOf(package.path("Pelmar"));
        oldProgram = bytesOf(programPath("Pelmar"));
    }

    // Lets one test process play each stage, which in use is a separate program file started under
    // its own name.
    std::int16_t check(const QString &running)
    {
        return updCheck.CheckForUpdate(programFolderArg(), running, "Pelmar", dbPath(), kPassword);
    }

    // Puts the holding copy that stage 1 leaves.
    void holdNewProgram()
    {
        updatertest::writeFile(programPath("apphold"), newProgram);
        updatertest::makeExecutable(programPath("apphold"));
    }

    clsUpdCheck updCheck;
    QByteArray newProgram;
    QByteArray oldProgram;
};

TEST_F(clsUpdCheckSwapTest, StageTwoMakesTheTemporaryCopy)
{
    holdNewProgram();
    EXPECT_EQ(check("apphold"), 1);
    EXPECT_EQ(bytesOf(programPath("apptemp")), newProgram);
    EXPECT_EQ(logLines(), QStringList({"Log start date -", "Started from holding location", "Creating temporary application exe"}));
}

TEST_F(clsUpdCheckSwapTest, StageThreeKeepsTheOldProgramAndPutsTheNewOneInItsPlace)
{
    holdNewProgram();
    QDir().mkpath(programPath("old"));
    // A backup from an earlier update is in the way and has to give place to the program being
    // replaced now.
    updatertest::writeFile(programPath("old/Pelmar"), "the program before the last update");
    EXPECT_EQ(check("apptemp"), 1);
    EXPECT_EQ(bytesOf(programPath("Pelmar")), newProgram);
    EXPECT_EQ(bytesOf(programPath("old/Pelmar")), oldProgram);
    // The holding copy is moved into place, not copied, so nothing remains under its name.
    EXPECT_FALSE(QFile::exists(programPath("apphold")));
    EXPECT_EQ(logLines(), QStringList({"Log start date -", "Checking for exe backup folder", "backed up old exe",
                                       "Replaced old exe with new version", "All done, starting application"}));
    EXPECT_EQ(check("Pelmar"), 0) << "the new program finds nothing newer";
}

TEST_F(clsUpdCheckSwapTest, StageThreeRefusesAHoldingCopyThatIsNotThePackagesProgram)
{
    // Stage three compares the holding copy with the manifest entry of 'Pelmar' again and does not
    // rely on stage one having done so.
    updatertest::writeFile(programPath("apphold"), "some other program");
    env.answers().expect(TextMatcher::startsWith("The update has not been installed: the file 'Pelmar' does not match"), ui::vbOK);
    EXPECT_EQ(check("apptemp"), 0);
    EXPECT_EQ(bytesOf(programPath("Pelmar")), oldProgram);
    // The refusal comes before the backup, so the old program has not been moved.
    EXPECT_FALSE(QFile::exists(programPath("old/Pelmar")));
}

TEST_F(clsUpdCheckSwapTest, ARenameHeldUpOnceSucceedsAfterTheCompletionWindow)
{
    holdNewProgram();
    // Something of the old program's name in "old" that the stage does not delete blocks the backup
    // until the completion window has been shown, as a process still ending would.
    QDir().mkpath(programPath("old/Pelmar"));
    int pauses = 0;
    // Called when the completion window would be shown. Removing the blocking folder here lets the
    // next attempt succeed, so exactly one pause is expected.
    ui::ModalHook::set([&](ui::Form &form) {
        EXPECT_EQ(form.Caption(), "Completing Update....");
        ++pauses;
        QDir(programPath("old/Pelmar")).removeRecursively();
        form.Unload();
    });
    EXPECT_EQ(check("apptemp"), 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(bytesOf(programPath("Pelmar")), newProgram);
    EXPECT_EQ(bytesOf(programPath("old/Pelmar")), oldProgram);
}

TEST_F(clsUpdCheckSwapTest, ABackupThatKeepsFailingStopsAfterThreeAttemptsWithTheProgramInPlace)
{
    holdNewProgram();
    // This time nothing removes the folder, so every attempt to make the backup fails.
    QDir().mkpath(programPath("old/Pelmar"));
    int pauses = 0;
    ui::ModalHook::set([&](ui::Form &form) {
        ++pauses;
        form.Unload();
    });
    // The number in the last brackets tells the failed step: 25 for the backup, 27 in the next
    // test for the replacement.
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression(" - 58 in Update Program\\(UpdateFilesFromLocation\\) Linenumber\\(25\\)$")),
                ui::vbOK)
        .icon(ui::vbCritical);
    EXPECT_EQ(check("apptemp"), 0);
    // The window is shown once for each attempt, the last failed one included.
    EXPECT_EQ(pauses, clsUpdCheck::kRenameAttempts);
    EXPECT_EQ(bytesOf(programPath("Pelmar")), oldProgram);
    EXPECT_EQ(logLines().last(), "Could not back up old exe, update stopped");
}

TEST_F(clsUpdCheckSwapTest, AReplacementThatKeepsFailingRestoresTheOldProgram)
{
    holdNewProgram();
    QDir().mkpath(programPath("old/Pelmar"));
    bool first = true;
    // The first pause does two things: it frees the backup and takes away the holding copy. The
    // backup then succeeds and the replacement fails with error 53, file not found, until the
    // attempts run out.
    ui::ModalHook::set([&](ui::Form &form) {
        if (first) {
            // The backup goes through on its second try, but the holding copy is gone by then.
            QDir(programPath("old/Pelmar")).removeRecursively();
            QFile::remove(programPath("apphold"));
            first = false;
        }
        form.Unload();
    });
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression(" - 53 in Update Program\\(UpdateFilesFromLocation\\) Linenumber\\(27\\)$")),
                ui::vbOK);
    EXPECT_EQ(check("apptemp"), 0);
    EXPECT_EQ(bytesOf(programPath("Pelmar")), oldProgram);
    // The backup was moved back, not copied, so the program is in its old place and "old" no
    // longer holds it.
    EXPECT_FALSE(QFile::exists(programPath("old/Pelmar")));
    const QStringList log = logLines();
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({"backed up old exe", "Could not replace old exe, old exe restored"}));
}

TEST_F(clsUpdCheckSwapTest, TheRenameMembersWorkOnTheProgramFolderOfTheCheck)
{
    // The answer No makes this check do no more than give updCheck its folder and names, which the
    // rename members called below work with.
    env.answers().expect(TextMatcher::startsWith("A newer version"), ui::vbNo);
    EXPECT_EQ(check("Pelmar"), 1);
    holdNewProgram();
    QDir().mkpath(programPath("old"));
    // With a program file in place this reports success and leaves it alone: the next call still
    // moves the old program to "old". Only the second RenameExeFile() call, with the place free,
    // brings in the new one.
    EXPECT_EQ(updCheck.RenameExeFile(), 1) << "the program file is there";
    EXPECT_EQ(updCheck.RenameExeFileOld(), 1);
    EXPECT_EQ(bytesOf(programPath("old/Pelmar")), oldProgram);
    EXPECT_EQ(updCheck.RenameExeFile(), 1);
    EXPECT_EQ(bytesOf(programPath("Pelmar")), newProgram);
    EXPECT_EQ(updCheck.RenameExeFile2(), 0);
}

TEST_F(clsUpdCheckSwapTest, ARunningNameOfNoStageDoesNothing)
{
    holdNewProgram();
    // The result is 1 although no stage ran, so the files have to show that nothing was done.
    EXPECT_EQ(check("Renamed"), 1);
    EXPECT_FALSE(QFile::exists(programPath("apptemp")));
    EXPECT_EQ(bytesOf(programPath("Pelmar")), oldProgram);
}

TEST_F(clsUpdCheckSwapTest, AnUpdateFolderOfNoPlaceOpensTheFolderChooser)
{
    db::Database dbMain = openMain();
    // The path goes in as a parameter, so its backslashes need no quoting in the SQL text.
    dbMain.Execute(QStringLiteral("UPDATE tblUpdateSettings SET UPSUpdatePath = ?"), {QStringLiteral("E:\\Updates\\")});
    dbMain.Close();
    env.answers().expect("Update Folder not found", ui::vbOK).title("Quorvex Update Checker");
    QString shown;
    ui::ModalHook::set([&](ui::Form &form) {
        // The cast relies on the folder chooser being the only window shown on this path.
        auto &chooser = static_cast<frmUpdate &>(form);
        // The text is copied out here because the form belongs to the check and is not at hand
        // after it returns.
        shown = chooser.txtdbPath.Text();
        chooser.cmdCancel.setValue(true);
    });
    EXPECT_EQ(check("Pelmar"), 0);
    EXPECT_EQ(shown, "E:\\Updates\\");
}

class clsUpdCheckLibraryTest : public clsUpdCheckSwapTest {
protected:
    clsUpdCheckLibraryTest()
    {
        QDir().mkpath(mdlUpdCheck::GetSystemDir());
        updatertest::writeFile(mdlUpdCheck::GetSystemDir() + "/Norrow.so", norrow::encodeVersionRecord(1, 0, 0, 1, 2));
        package.add("Norrow.so", norrow::encodeVersionRecord(1, 0, 0, 2, 2));
    }
};

TEST_F(clsUpdCheckLibraryTest, ANewerLibraryStartsACheckedCopyOfTheUpdaterProgramInstead)
{
    installProgram(package.path("UpdateDLLChecker"), 1, 0, 0, 0);
    package.sign();
    env.answers()
        .expect("A newer version of the update checker has been found would you like to update it now?", ui::vbYes)
        .title("Program update");
    EXPECT_EQ(check("Pelmar"), 1);
    EXPECT_EQ(bytesOf(programPath("UpdateDLLChecker")), bytesOf(package.path("UpdateDLLChecker")));
    // A newer program is on offer as well, but the library goes first, and stage one of the
    // program's swap is not begun.
    EXPECT_FALSE(QFile::exists(programPath("apphold")));
    EXPECT_EQ(logLines(), QStringList({"Log start date -", "Norrow.so needs to be updated running - UpdateDLLChecker"}));
}

TEST_F(clsUpdCheckLibraryTest, AnUpdaterProgramThatIsNotThePackagesIsRefused)
{
    installProgram(package.path("UpdateDLLChecker"), 1, 0, 0, 0);
    package.sign();
    // Writes the updater program again after signing, so its bytes no longer match the manifest.
    // No question is queued: the refusal comes before the user is asked.
    installProgram(package.path("UpdateDLLChecker"), 6, 6, 6, 6);
    env.answers().expect(TextMatcher::startsWith("The update has not been installed: the file 'UpdateDLLChecker'"), ui::vbOK);
    EXPECT_EQ(check("Pelmar"), 0);
    EXPECT_FALSE(QFile::exists(programPath("UpdateDLLChecker")));
}

TEST_F(clsUpdCheckLibraryTest, WithoutTheUpdaterProgramTheProgramUpdateGoesOn)
{
    package.sign();
    // The missing updater is only reported, and the check goes on to the question about the
    // program. Both dialogs are expected in this order.
    env.answers().expect("File UpdateDLLChecker missing from updates folder", ui::vbOK).title("Program Update");
    env.answers().expect(TextMatcher::startsWith("A newer version of your application"), ui::vbNo);
    EXPECT_EQ(check("Pelmar"), 1);
}

TEST(frmTimerTest, ClosesItselfAfterOneSecond)
{
    pelmartest::TestEnvironment env;
    // With no hook set, Show() runs the form itself and returns only when its own timer closes it.
    ui::ModalHook::clear();
    frmTimer completion;
    completion.Show(ui::vbModal);
    EXPECT_FALSE(completion.Loaded());
    EXPECT_EQ(completion.Timer1.Interval(), 1000);
}

} // namespace
