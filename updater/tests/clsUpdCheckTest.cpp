/*
 * Runs the start-up update check against a program folder and an update package, and judges it by
 * its return code, the dialogs it raises, the holding copy "apphold" and the update log. A test
 * first arranges the files and queues the dialog answers it expects, then calls check(), then
 * looks at what is left on disk. The refusal cases share one test body: each spoils a valid
 * package in one way and must leave the installed program untouched.
 */
#include "updater/clsUpdCheck.h"

#include "updater/frmTimer.h"
#include "updater/tests/UpdateFixture.h"

#include <QDir>

namespace {

using pelmartest::TextMatcher;
using updatertest::kPassword;

const TextMatcher kUpdateQuestion = TextMatcher(
    "A newer version of your application has been found would you like to update now? If you click yes then prepare "
    "to wait a few moments while the application restarts.");

// A file that cannot be opened reads as empty, so two missing files would compare equal; at least
// one side of a comparison should be known to exist.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class clsUpdCheckTest : public updatertest::UpdateFixture {
protected:
    clsUpdCheckTest() { writeDefaultSettings(); }

    // Only the running program's name varies between tests; the name looked for in the package
    // stays "Pelmar".
    std::int16_t check(const QString &running = QStringLiteral("Pelmar"))
    {
        return updCheck.CheckForUpdate(programFolderArg(), running, "Pelmar", dbPath(), kPassword);
    }

    // Must be called before check(), since it queues the answer to the dialog. Pass the reason
    // without a closing full stop, which is added here.
    void expectRefusal(const QString &reason)
    {
        env.answers()
            .expect(QStringLiteral("The update has not been installed: ") + reason
                        + QStringLiteral(".\nThe application will start as before."),
                    ui::vbOK)
            .title("Program update")
            .icon(ui::vbCritical);
    }

    clsUpdCheck updCheck;
};

TEST_F(clsUpdCheckTest, EqualVersionsGiveNoUpdateAndNoLog)
{
    // Nothing is installed by this test itself: it counts on the fixture's own program being no
    // older than 1.0.0.1.
    offerProgram(1, 0, 0, 1);
    EXPECT_EQ(check(), 0);
    EXPECT_FALSE(QFile::exists(programPath("Updatelog.txt")));
}

TEST_F(clsUpdCheckTest, AMissingProgramFileIsShownAndTheProgramGoesOn)
{
    offerProgram(1, 0, 0, 2);
    QFile::remove(programPath("Pelmar"));
    env.answers()
        .expect("There is an error in the update control, original program file not found .", ui::vbNo)
        .title("Program update")
        .buttons(ui::vbYesNo)
        .icon(ui::vbQuestion);
    EXPECT_EQ(check(), 2);
}

TEST_F(clsUpdCheckTest, AnUpdateFolderWithoutTheProgramGivesThree)
{
    // No program was offered, so the package folder holds no "Pelmar" to compare with.
    EXPECT_EQ(check(), 3);
}

TEST_F(clsUpdCheckTest, AProgramFileWithoutVersionIsReportedAndGivesNoUpdate)
{
    package.add("Pelmar", "#!/bin/sh\nexit 0\n");
    package.sign();
    // The package is properly signed, so the missing version is what fails and not the signature.
    // Error 9 is Basic's "subscript out of range"; the text before it is left open by the pattern.
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression(" - 9 in Update Program\\(CheckforUpdate\\) Linenumber\\(\\)$")),
                ui::vbOK)
        .icon(ui::vbCritical);
    EXPECT_EQ(check(), 0);
    EXPECT_FALSE(QFile::exists(programPath("apphold")));
}

TEST_F(clsUpdCheckTest, DecliningTouchesNoFileAndEndsTheProgram)
{
    offerProgram(1, 0, 0, 2);
    env.answers().expect(kUpdateQuestion, ui::vbNo).title("Program update").buttons(ui::vbYesNo);
    // Declining gives 1, the same code as accepting, so only the files checked below tell the two
    // apart.
    EXPECT_EQ(check(), 1);
    EXPECT_FALSE(QFile::exists(programPath("apphold")));
    EXPECT_FALSE(QFile::exists(programPath("Updatelog.txt")));
}

TEST_F(clsUpdCheckTest, AcceptingCopiesTheHoldingCopyAndLogsEachStep)
{
    installProgram(programPath("Pelmar"), 1, 2, 0, 9);
    offerProgram(1, 2, 1, 0); // newer by its build part, which the logged texts leave out
    updatertest::writeFile(programPath("apptemp"), "left from the last update");
    env.answers().expect(kUpdateQuestion, ui::vbYes);
    EXPECT_EQ(check(), 1);

    EXPECT_EQ(bytesOf(programPath("apphold")), bytesOf(package.path("Pelmar")));
    // Equal bytes say nothing about permissions, so the owner's execute right is checked on its
    // own.
    EXPECT_TRUE(QFile::permissions(programPath("apphold")) & QFile::ExeOwner);
    EXPECT_FALSE(QFile::exists(programPath("apptemp")));
    EXPECT_EQ(logLines(), QStringList({"Log start date -", "", "Newer version found old ver.129 new ver.120",
                                       "Proceeding with update",
                                       "Update database not found (" + updatesFolder() + "Update Details.mdb)",
                                       "Copying New update exe to holding location"}));
}

TEST_F(clsUpdCheckTest, ALeftOverHoldingCopyResumesWithoutAQuestionFromAFreshCopy)
{
    offerProgram(1, 10, 0, 0);
    installProgram(programPath("Pelmar"), 1, 9, 0, 0);
    // The existence of this file is what makes the check resume, so no answer is queued. Its
    // content must not survive: the package's program replaces it.
    updatertest::writeFile(programPath("apphold"), "stale holding copy");
    EXPECT_EQ(check(QStringLiteral("PELMAR")), 1) << "the running name's case does not matter";
    EXPECT_EQ(bytesOf(programPath("apphold")), bytesOf(package.path("Pelmar")));
}

TEST_F(clsUpdCheckTest, ALeftOverHoldingCopyStartsNothingWhenThePackageFails)
{
    // The package is changed after it was signed, so the manifest still describes revision 2 while
    // the folder holds revision 3.
    offerProgram(1, 0, 0, 2);
    package.add("Pelmar", updatertest::scriptProgram(1, 0, 0, 3));
    updatertest::writeFile(programPath("apphold"), "stale holding copy");
    expectRefusal("the file 'Pelmar' does not match the manifest");
    EXPECT_EQ(check(), 0);
    EXPECT_EQ(bytesOf(programPath("apphold")), QByteArray("stale holding copy"));
    EXPECT_EQ(logLines(), QStringList({"Log start date -", "Update refused - the file 'Pelmar' does not match the manifest"}));
}

// One way to spoil a valid package. The name becomes part of the test's name, so it must be unique
// and hold only letters and digits; the reason is expected both in the dialog and in the log.
struct RefusalCase {
    const char *name;
    std::function<void(updatertest::PackageFolder &, const QString &)> spoil;
    QString reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class clsUpdCheckRefusalTest : public clsUpdCheckTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(clsUpdCheckRefusalTest, RefusesThePackageAndTheOldProgramStarts)
{
    offerProgram(1, 0, 0, 2);
    GetParam().spoil(package, env.programFolder());
    // Read after the spoiling, so a difference later on can only come from the check.
    const QByteArray before = bytesOf(programPath("Pelmar"));
    expectRefusal(GetParam().reason);
    EXPECT_EQ(check(), 0) << "0 lets the program start as before";
    EXPECT_EQ(bytesOf(programPath("Pelmar")), before);
    EXPECT_FALSE(QFile::exists(programPath("apphold")));
    EXPECT_EQ(logLines(), QStringList({"Log start date -", "Update refused - " + GetParam().reason}));
}

INSTANTIATE_TEST_SUITE_P(
    Packages, clsUpdCheckRefusalTest,
    ::testing::Values(
        RefusalCase{"NoKey",
                    [](auto &, const QString &folder) {
                        settings::InstallationSettings(folder).setUpdatePublicKey(QString());
                    },
                    "no update public key is set for this installation"},
        RefusalCase{"WrongKey",
                    [](auto &, const QString &folder) {
                        // The new key is well formed but belongs to another pair than the one that
                        // signed the manifest.
                        settings::InstallationSettings(folder).setUpdatePublicKey(
                            QString::fromLatin1(norrow::generateSigningKeys().publicKey.toHex()));
                    },
                    "the signature of the manifest does not verify"},
        RefusalCase{"TamperedProgram",
                    [](auto &p, const QString &) { p.add("Pelmar", updatertest::scriptProgram(1, 0, 0, 9)); },
                    "the file 'Pelmar' does not match the manifest"},
        RefusalCase{"ProgramNotListed",
                    [](auto &p, const QString &) {
                        p.add("Other", "x");
                        // The signature is valid here; the program is refused because the signed
                        // list leaves it out.
                        p.signOnly({"Other"});
                    },
                    "the file 'Pelmar' is not listed in the manifest"},
        RefusalCase{"NoManifest",
                    [](auto &p, const QString &) { QFile::remove(p.path("UpdateManifest.txt")); },
                    "the package has no readable UpdateManifest.txt"},
        RefusalCase{"PackageListNotListed",
                    [](auto &p, const QString &) {
                        // Written after signing. The program still matches, but an unlisted
                        // package list is enough to refuse the whole package.
                        updatertest::writePackageList(p.path("Update Details.mdb"), {});
                    },
                    "the file 'Update Details.mdb' is not listed in the manifest"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
