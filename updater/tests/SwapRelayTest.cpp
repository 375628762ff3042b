// The program swap as it really runs: each stage is a process of its own, started detached by the
// one before, in a temporary program folder.
#include "updater/INorrow.h"
#include "updater/mdlUpdCheck.h"
#include "updater/tests/DescendantWaiter.h"
#include "updater/tests/UpdateFixture.h"

#include "platform/com/ComponentRegistry.h"
#include "platform/settings/Locations.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

using updatertest::kPassword;
using updatertest::PackageListRow;

// The tests look this class up in the component registry to learn whether the test component was
// registered.
const QString kTestClsid = QStringLiteral("{5D0C2B7A-61E4-4F83-9A2C-0B7E3D14F6A9}");

// A file that is missing or cannot be opened reads as empty, so a check against known bytes fails
// instead of stopping the test.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QFile::copy does not overwrite, so an older file at the target has to go first. The permissions
// are then set outright and do not depend on those of the source.
void copyExecutable(const QString &from, const QString &to)
{
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    updatertest::makeExecutable(to);
}

class SwapRelayTest : public pelmartest::PelmarTest {
protected:
    SwapRelayTest() : package(env.programFolder() + QStringLiteral("/Database/Updates Folder"))
    {
        // The processes of the relay find the component registry where this test keeps it.
        const QString config = env.root() + QStringLiteral("/config");
        // Child processes inherit the variable, while setUserFolder acts on this process only.
        // Both must lead to the same folder, or the registry read by the checks would not be the
        // one the relay wrote.
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        settings::Locations::setUserFolder(config + QStringLiteral("/Quorvex"));
        // The probe creates the update checker by its ProgId, so the class must be registered with
        // its library before the program starts.
        com::ComponentRegistry::registerClass(QString::fromLatin1(Norrow::kClsUpdCheckClsid),
                                              QString::fromLatin1(Norrow::kClsUpdCheckProgId), QStringLiteral(NORROW_PATH));

        // Closed at once, so that the test does not hold the database while the probe's process
        // uses it. The probe reads the password from the installation settings, which therefore
        // get the same one.
        db::DBEngine::CreateDatabase(program("Database/Pelmar.mdb"), QStringLiteral(";pwd=") + kPassword).Close();
        settings::InstallationSettings installation(env.programFolder());
        installation.setDatabasePassword(kPassword);
        installation.setUpdatePublicKey(package.publicKeyHex());
        copyExecutable(QStringLiteral(PROBE_V1_PATH), program("Pelmar"));
        copyExecutable(QStringLiteral(REGISTER_TOOL_PATH), program("RegisterComponent"));

        copyExecutable(QStringLiteral(PROBE_V2_PATH), package.path("Pelmar"));
        QFile::copy(QStringLiteral(TEST_COMPONENT_PATH), package.path("UpdaterTestComponent.so"));
        package.add("readme.txt", "what is new");
        // The first row goes to Docs below the program folder. The second has no folder and is of
        // kind System, so it goes to the system folder and is registered. Signing comes last
        // because the manifest covers the files as they are at that moment.
        updatertest::writePackageList(package.path("Update Details.mdb"),
                                      {{"Docs", "readme.txt", false, "Application"},
                                       {vb::Variant::null(), "UpdaterTestComponent.so", true, "System"}});
        package.sign();
    }

    // The variable belongs to the whole test process, and a later test would otherwise inherit a
    // folder of this one.
    ~SwapRelayTest() override { qunsetenv("XDG_CONFIG_HOME"); }

    QString program(const QString &name) const { return env.programFolder() + QLatin1Char('/') + name; }

    // Starts the installed program and waits for every process of the relay to end.
    void startProgram()
    {
        // The stages are detached, so waiting for the first process alone would let the checks run
        // while files are still being swapped.
        updatertest::DescendantWaiter waiter;
        waiter.runAndWait(program("Pelmar"), {}, env.programFolder());
    }

    // The journal lines of one running name, in order, without the name.
    QStringList journalOf(const QString &name) const
    {
        QStringList lines;
        for (const QString &line : QString::fromUtf8(bytesOf(program("probe-journal.txt"))).split(QLatin1Char('\n'))) {
            if (line.startsWith(name + QLatin1Char(' ')))
                lines << line.mid(name.size() + 1);
        }
        return lines;
    }

    updatertest::PackageFolder package;
};

// The old program asks, gets Yes and ends with result 1. Copies of the new program then run as
// apphold and after it as apptemp, each with result 1 too. Last, the new program runs under its
// real name, gets 0 and goes on as usual.
TEST_F(SwapRelayTest, ANewerSignedProgramIsSwappedInThroughTheThreeStages)
{
    // Read before the start, since the relay replaces this file; it is compared with the backup
    // afterwards.
    const QByteArray oldProgram = bytesOf(program("Pelmar"));
    startProgram();

    EXPECT_EQ(journalOf("apphold"), QStringList({"1.0.0.2 start", "1.0.0.2 result 1"}));
    EXPECT_EQ(journalOf("apptemp"), QStringList({"1.0.0.2 start", "1.0.0.2 result 1"}));
    // Both versions run under this name, and the version in each line tells them apart. The probe
    // writes "started" only when the result is not 1, so the old version has no such line.
    EXPECT_EQ(journalOf("Pelmar"),
              QStringList({"1.0.0.1 start",
                           "1.0.0.1 box A newer version of your application has been found would you like to update "
                           "now? If you click yes then prepare to wait a few moments while the application restarts.",
                           "1.0.0.1 result 1", "1.0.0.2 start", "1.0.0.2 result 0", "1.0.0.2 started"}));

    EXPECT_EQ(bytesOf(program("Pelmar")), bytesOf(package.path("Pelmar")));
    EXPECT_EQ(bytesOf(program("old/Pelmar")), oldProgram);
    EXPECT_FALSE(QFile::exists(program("apphold")));
    EXPECT_TRUE(QFile::exists(program("apptemp"))) << "left for the main program to delete";
    EXPECT_EQ(bytesOf(program("Docs/readme.txt")), "what is new");
    const QString component = mdlUpdCheck::GetSystemDir() + QStringLiteral("/UpdaterTestComponent.so");
    EXPECT_EQ(bytesOf(component), bytesOf(package.path("UpdaterTestComponent.so")));
    // The registered library must be the copy in the system folder, not the file in the package.
    EXPECT_EQ(com::ComponentRegistry::libraryOf(kTestClsid), component) << "registered by the registration tool";

    QStringList log;
    // Cuts the stamp off each line so that the rest can be compared exactly. The time is optional
    // because the first line carries a date alone: "Log start date -dd/mm/yyyy" becomes "Log start
    // date".
    for (QString line : QString::fromUtf8(bytesOf(program("Updatelog.txt"))).split(QLatin1Char('\n')))
        log << line.remove(QRegularExpression(QStringLiteral(" ?-\\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?$")));
    EXPECT_EQ(log, QStringList({"Log start date", "Creating Default values in tblUpdateSettings ", "",
                                "Newer version found old ver.101 new ver.102", "Proceeding with update",
                                "Reading database for application files", "Copy File Docs/readme.txt -Application Register=False",
                                "Copy File /UpdaterTestComponent.so -System Register=True",
                                "System file UpdaterTestComponent.so copied to " + mdlUpdCheck::GetSystemDir(),
                                "Registration completed", "Copying New update exe to holding location",
                                "Started from holding location", "Creating temporary application exe",
                                "Checking for exe backup folder", "backed up old exe", "Replaced old exe with new version",
                                "All done, starting application", ""}));
}

TEST_F(SwapRelayTest, AnUpdateSignedWithTheBuildsMakerKeyIsTakenByTheDeliveredSettings)
{
    // The installation's settings as the build delivers them, and a package signed as the maker
    // signs it: with the signing tool and the key pair the build made.
    QFile::remove(program("Pelmar.ini"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DELIVERED_PROGRAM_DIR "/Pelmar.ini"), program("Pelmar.ini")));
    // Replacing Pelmar.ini dropped the fixture's password and public key. Only the password is put
    // back, so the package has to verify with the delivered key.
    settings::InstallationSettings(env.programFolder()).setDatabasePassword(kPassword);
    QProcess signing;
    signing.start(QStringLiteral(SIGN_TOOL_PATH), {QStringLiteral("sign"), QStringLiteral(MAKER_KEY_PATH), package.folder()});
    ASSERT_TRUE(signing.waitForFinished(-1));
    ASSERT_EQ(signing.exitCode(), 0) << signing.readAllStandardError().toStdString();
    // The maker's secret key must not lie in the folder that is delivered.
    EXPECT_FALSE(QFileInfo(QStringLiteral(MAKER_KEY_PATH)).absoluteFilePath().startsWith(QStringLiteral(DELIVERED_PROGRAM_DIR "/")));

    startProgram();

    EXPECT_EQ(bytesOf(program("Pelmar")), bytesOf(package.path("Pelmar")));
    // The third line follows the start and the question. For a shorter journal value() gives an
    // empty string, which fails the check without reading past the end.
    EXPECT_EQ(journalOf("Pelmar").value(2), QStringLiteral("1.0.0.1 result 1"));
}

// One way to make a package unacceptable. The function spoil runs after the fixture has signed the
// package and before the program starts; reason is the text expected inside the message box.
struct Spoiler {
    const char *name;
    std::function<void(updatertest::PackageFolder &, const QString &programFolder)> spoil;
    QString reason;
};

// GoogleTest calls this to show the parameter by its name in its output.
void PrintTo(const Spoiler &c, std::ostream *os) { *os << c.name; }

// SwapRelayTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SwapRelayRefusalTest : public SwapRelayTest, public ::testing::WithParamInterface<Spoiler> {};

// The journal must hold the refusal box and no update question, which shows that the package is
// checked before the user is asked. Result 0 then lets the old program go on, and nothing of the
// package has been copied or registered.
TEST_P(SwapRelayRefusalTest, ARefusedPackageLeavesTheOldProgramToStart)
{
    GetParam().spoil(package, env.programFolder());
    const QByteArray oldProgram = bytesOf(program("Pelmar"));
    startProgram();

    EXPECT_EQ(journalOf("Pelmar"), QStringList({"1.0.0.1 start",
                                                "1.0.0.1 box The update has not been installed: " + GetParam().reason
                                                    + ". The application will start as before.",
                                                "1.0.0.1 result 0", "1.0.0.1 started"}));
    EXPECT_TRUE(journalOf("apphold").isEmpty());
    EXPECT_EQ(bytesOf(program("Pelmar")), oldProgram);
    EXPECT_FALSE(QFile::exists(program("apphold")));
    EXPECT_FALSE(QFile::exists(program("Docs/readme.txt")));
    EXPECT_TRUE(com::ComponentRegistry::libraryOf(kTestClsid).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Packages, SwapRelayRefusalTest,
    ::testing::Values(Spoiler{"TamperedProgram",
                              [](auto &p, const QString &) {
                                  // One byte added after signing: the manifest still verifies, but
                                  // the hash of this file no longer fits. The file is closed, and
                                  // so written out, when the function ends.
                                  QFile file(p.path("Pelmar"));
                                  file.open(QIODevice::Append);
                                  file.write("x");
                              },
                              "the file 'Pelmar' does not match the manifest"},
                      Spoiler{"WrongSignature",
                              [](auto &, const QString &folder) {
                                  // The package stays as it was signed. The settings get the key
                                  // of a fresh pair, well formed but not the signer's, so it is
                                  // the verification that fails.
                                  settings::InstallationSettings(folder).setUpdatePublicKey(
                                      QString::fromLatin1(norrow::generateSigningKeys().publicKey.toHex()));
                              },
                              "the signature of the manifest does not verify"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
