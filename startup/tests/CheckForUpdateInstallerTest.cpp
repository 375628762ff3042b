/*
 * Tests the offer of a waiting update installer: which revisions are offered, which signatures are
 * refused, where the installer is looked for and what runs after Yes. The fixture makes a key pair
 * per test, stores the public half in the installation settings and signs small shell scripts that
 * stand for installers. A script leaves a marker file when it runs, so a test can tell whether it
 * started, and from where. Answers must be scripted before runCheck, which turns the ProgramEnd
 * exception into true.
 */
#include "startup/tests/StartupFixture.h"

#include "platform/settings/RegistryKey.h"
#include "platform/ui/Answerer.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/InstallerSignature.h"
#include "startup/ProgramEnd.h"

#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QTimer>

#include <functional>
#include <optional>
#include <unistd.h>
#include <sodium.h>

using modSetupGlobal::ProgramEnd;
using pelmartest::TextMatcher;

namespace {

const QString kQuestion = QStringLiteral(
    "Your Pelmar Almont needs updating to the latest version.\n\nDo you want to install it now ?");

// Good leaves the signature as made, Bad flips one bit of it, and Missing writes no signature file
// at all.
enum class Signature { Good, Bad, Missing };

/** Runs an action while a message box is up, then answers as the script says. */
class SwapWhileAsked : public ui::Answerer {
public:
    SwapWhileAsked(pelmartest::ScriptedAnswerer &answers, std::function<void()> action)
        : m_answers(answers), m_action(std::move(action))
    {
        // The answerer in place before is kept and put back by the destructor, so the swap lasts
        // just as long as this object.
        m_previous = ui::installAnswerer(this);
    }
    ~SwapWhileAsked() override { ui::installAnswerer(m_previous); }
    int answerMessage(const ui::Prompt &prompt) override
    {
        // The action comes before the answer, so the files have already changed when the check
        // goes on from its question.
        m_action();
        return m_answers.answerMessage(prompt);
    }
    QString answerText(const ui::Prompt &prompt) override { return m_answers.answerText(prompt); }
    bool openUrl(const QUrl &url) override { return m_answers.openUrl(url); }
    bool hasDefaultPrinter() override { return m_answers.hasDefaultPrinter(); }

private:
    // Held by reference: the scripted answerer must outlive this object, because the calls are
    // passed on to it.
    pelmartest::ScriptedAnswerer &m_answers;
    std::function<void()> m_action;
    ui::Answerer *m_previous = nullptr;
};

class CheckForUpdateInstallerTest : public pelmartest::StartupTest {
protected:
    CheckForUpdateInstallerTest()
    {
        // sodium_init returns 1 when the library is already running, as it is from the second test
        // of a process on, so only a negative result is a failure.
        if (sodium_init() < 0)
            ADD_FAILURE() << "libsodium will not start";
        crypto_sign_keypair(m_publicKey, m_secretKey);
        // The settings hold the key as hex text: 32 bytes become 64 digits.
        setPublicKey(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(m_publicKey), sizeof m_publicKey).toHex()));
        // Places the default updates folder beside the database; the folder tests replace or
        // remove this setting.
        store(QStringLiteral("Database Path"), defaultPath());
    }

    void setPublicKey(const QString &hex) { settings::InstallationSettings(program()).setUpdatePublicKey(hex); }

    // Records the installed revision as the installation does; the user then reads it only.
    void installRevision(const settings::RegistryValue &value)
    {
        // The machine part of the registry is opened for this one write and closed again, so the
        // check runs with the rights of an ordinary user.
        env.setMachineWritable(true);
        auto key = settings::RegistryKey::create(settings::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Quorvex Software\\Pelmar"));
        ASSERT_TRUE(key && key->setValue(QStringLiteral("Revision"), value));
        env.setMachineWritable(false);
    }

    // Places an installer that, when it runs, writes the path it runs from into ranMarker(); returns
    // its path. The maker signs it under signedName (its own name unless given).
    QString placeInstaller(const QString &folder, const QString &name, Signature signature, QString signedName = {})
    {
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        // The shell puts the path the script was started by into $0, so the marker shows whether
        // the original or a copy ran.
        const QByteArray script = "#!/bin/sh\necho \"$0\" > \"" + QFile::encodeName(ranMarker()) + "\"\n";
        writeFile(path, script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The signature covers the file name as well as the bytes. Signing under another name
        // therefore gives a signature that is genuine but does not fit the file where it lies.
        const QByteArray message = InstallerSignature::SignedBytes(signedName.isEmpty() ? name : signedName, script);
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()), m_secretKey);
        // One changed bit is enough to spoil the signature, while its length and hex form stay
        // right, so the refusal comes from the verification and not from the reading.
        if (signature == Signature::Bad)
            sig[0] ^= 0x01;
        // The signature lies beside the installer under the same name plus ".sig", as 128 hex
        // digits and a line end for the 64 bytes.
        if (signature != Signature::Missing)
            writeFile(path + QStringLiteral(".sig"), QByteArray(reinterpret_cast<const char *>(sig), sizeof sig).toHex() + '\n');
        return path;
    }

    QString updatesFolder() const { return program() + QStringLiteral("/Database/Updates"); }
    QString ranMarker() const { return env.root() + QStringLiteral("/installer-ran"); }
    // Returns what the script wrote, without the line end that echo adds; "" when there is no
    // marker.
    QString ranFrom() const
    {
        QFile marker(ranMarker());
        return marker.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(marker.readAll()).trimmed() : QString();
    }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. The file is
    // closed, and so flushed, when the function ends.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // An absent log reads as "", so an empty result means that nothing was logged.
    QString updateLog() const
    {
        QFile log(program() + QStringLiteral("/UpdateLog.txt"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Runs the check; true when it ended the program.
    static bool runCheck()
    {
        // Just ProgramEnd counts as an end of the program; another exception passes through and
        // fails the test.
        try {
            modSetupGlobal::CheckForUpdateInstaller();
            return false;
        } catch (const ProgramEnd &) {
            return true;
        }
    }

    // Waits (at most half a minute, without sleeping) for a file that a started program writes.
    static bool appears(const QString &path)
    {
        // The folder is watched, not the file, because QFileSystemWatcher cannot watch a path that
        // does not exist yet.
        QFileSystemWatcher watcher({QFileInfo(path).absolutePath()});
        QEventLoop loop;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
            if (QFile::exists(path))
                loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        // The look comes after the watcher is connected. A file written earlier is found here, and
        // one written later raises the signal, so neither case waits for the time limit.
        if (!QFile::exists(path))
            loop.exec();
        // The loop ends in the same way for the file and for the time limit; this second look
        // tells them apart.
        return QFile::exists(path);
    }

private:
    unsigned char m_publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char m_secretKey[crypto_sign_SECRETKEYBYTES];
};

// One installed revision against one installer name. An empty installed value means that no
// revision is recorded on the machine.
struct RevisionCase {
    const char *name;
    std::optional<settings::RegistryValue> installed;
    QString installer;
    bool offered;
};

// GoogleTest calls this to show the parameter in its messages; without it the bytes of the struct
// would be printed.
void PrintTo(const RevisionCase &c, std::ostream *os) { *os << c.name; }

class CheckForUpdateInstallerRevisionTest : public CheckForUpdateInstallerTest,
                                            public ::testing::WithParamInterface<RevisionCase> {};

TEST_P(CheckForUpdateInstallerRevisionTest, OffersOnlyANewerRevision)
{
    if (GetParam().installed)
        installRevision(*GetParam().installed);
    // The signature is good in all these cases, so the name and the installed revision alone
    // decide.
    placeInstaller(updatesFolder(), GetParam().installer, Signature::Good);
    // The question is scripted just for the offered cases. The answer No still ends the program,
    // which is how runCheck reports an offer, but starts nothing.
    if (GetParam().offered)
        env.answers().expect(kQuestion, ui::vbNo).icon(ui::vbQuestion).buttons(ui::vbYesNo);

    EXPECT_EQ(runCheck(), GetParam().offered);
    // An installer passed over for its revision or its name leaves no log line, unlike one refused
    // for its signature.
    EXPECT_TRUE(updateLog().isEmpty());
}

// The revision may be stored as text or as a number, so one value of each kind is tested.
const settings::RegistryValue kSeven = settings::RegistryValue::fromText(QStringLiteral("7"));
const settings::RegistryValue kTwelve = settings::RegistryValue::fromDword(12);

// The digits are compared as a number: "08" is newer than 7, "07" is the same and "05" is older.
// With no revision recorded, "01" already counts as newer. Letter case does not matter, but a name
// without digits or with ".exe" after them is passed over.
INSTANTIATE_TEST_SUITE_P(
    Installers, CheckForUpdateInstallerRevisionTest,
    ::testing::Values(RevisionCase{"NewerRevision", kSeven, QStringLiteral("UpdatePelmar08"), true},
                      RevisionCase{"SameRevision", kSeven, QStringLiteral("UpdatePelmar07"), false},
                      RevisionCase{"OlderRevision", kSeven, QStringLiteral("UpdatePelmar05"), false},
                      RevisionCase{"OtherLetterCase", kSeven, QStringLiteral("updatepelmar09"), true},
                      RevisionCase{"NoDigits", std::nullopt, QStringLiteral("UpdatePelmarXY"), false},
                      RevisionCase{"NoRevisionInstalled", std::nullopt, QStringLiteral("UpdatePelmar01"), true},
                      RevisionCase{"DwordRevisionSame", kTwelve, QStringLiteral("UpdatePelmar12"), false},
                      RevisionCase{"DwordRevisionOlder", kTwelve, QStringLiteral("UpdatePelmar13"), true},
                      RevisionCase{"WindowsFileName", std::nullopt, QStringLiteral("UpdatePelmar08.exe"), false}),
    [](const auto &info) { return std::string(info.param.name); });

// The reason is the part of the log line between "not offered: " and " -".
struct RefusalCase {
    const char *name;
    Signature signature;
    bool keySet;
    QString reason;
};

void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class CheckForUpdateInstallerRefusalTest : public CheckForUpdateInstallerTest,
                                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CheckForUpdateInstallerRefusalTest, UnverifiedInstallerIsNeitherOfferedNorStarted)
{
    // Revision 8 is newer than 7, so the installer would be offered if its signature held.
    installRevision(kSeven);
    const QString installer = placeInstaller(updatesFolder(), QStringLiteral("UpdatePelmar08"), GetParam().signature);
    // An empty key stands for an installation whose update key was never set; the signature itself
    // stays good.
    if (!GetParam().keySet)
        setPublicKey(QString());

    // No answer is scripted: the refusal must come without a question and let the program go on.
    EXPECT_FALSE(runCheck());

    EXPECT_TRUE(updateLog().startsWith(QStringLiteral("Update installer UpdatePelmar08 not offered: ") + GetParam().reason
                                       + QStringLiteral(" -")))
        << updateLog().toStdString();
    EXPECT_FALSE(QFile::exists(ranMarker()));
}

TEST_F(CheckForUpdateInstallerTest, AnOlderSignedInstallerRenamedToANewerRevisionIsNotOffered)
{
    installRevision(kSeven);
    // The file is called 08 but was signed as 06. Checking the bytes alone would accept it, and an
    // old installer could then pass for a new one.
    placeInstaller(updatesFolder(), QStringLiteral("UpdatePelmar08"), Signature::Good, QStringLiteral("UpdatePelmar06"));

    EXPECT_FALSE(runCheck());

    EXPECT_TRUE(updateLog().startsWith(QStringLiteral("Update installer UpdatePelmar08 not offered: its signature is not valid")))
        << updateLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, CheckForUpdateInstallerRefusalTest,
    ::testing::Values(RefusalCase{"BadSignature", Signature::Bad, true, QStringLiteral("its signature is not valid")},
                      RefusalCase{"NoSignature", Signature::Missing, true, QStringLiteral("it has no signature file")},
                      RefusalCase{"NoPublicKey", Signature::Good, false, QStringLiteral("no update public key is set")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CheckForUpdateInstallerTest, YesStartsTheInstallerAndEndsTheProgram)
{
    installRevision(kSeven);
    const QString installer = placeInstaller(updatesFolder(), QStringLiteral("UpdatePelmar08"), Signature::Good);
    env.answers().expect(kQuestion, ui::vbYes);

    EXPECT_TRUE(runCheck());

    // What runs is a copy of the checked bytes in a folder only the user may enter.
    ASSERT_TRUE(appears(ranMarker()));
    // The path comes from the marker, so it is the file that really ran. The file name is kept,
    // but the folder must be another one.
    const QFileInfo copy(ranFrom());
    EXPECT_NE(copy.absoluteFilePath(), QFileInfo(installer).absoluteFilePath());
    EXPECT_EQ(copy.fileName(), QStringLiteral("UpdatePelmar08"));
    // Masks out the owner's rights; what is left for the group and others must be nothing.
    EXPECT_EQ(QFile::permissions(copy.absolutePath())
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                     | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(copy.ownerId(), ::getuid());
    // The copy's folder is still there after the installer has run, so the test clears it away.
    QDir(copy.absolutePath()).removeRecursively();
}

TEST_F(CheckForUpdateInstallerTest, AnInstallerSwappedAfterTheCheckIsNotWhatRuns)
{
    installRevision(kSeven);
    const QString installer = placeInstaller(updatesFolder(), QStringLiteral("UpdatePelmar08"), Signature::Good);
    // While the question is up, someone puts other bytes in the installer's place.
    SwapWhileAsked swap(env.answers(), [&] {
        // The replacement writes the word "swapped" into the same marker, so the marker's content
        // tells which bytes ran.
        writeFile(installer, "#!/bin/sh\necho swapped > \"" + QFile::encodeName(ranMarker()) + "\"\n");
    });
    // Yes is answered after the swap, so the start must use the bytes that were read and checked
    // before the question.
    env.answers().expect(kQuestion, ui::vbYes);

    EXPECT_TRUE(runCheck());

    ASSERT_TRUE(appears(ranMarker()));
    EXPECT_NE(ranFrom(), QStringLiteral("swapped"));
    QDir(QFileInfo(ranFrom()).absolutePath()).removeRecursively();
}

TEST_F(CheckForUpdateInstallerTest, NoEndsTheProgramWithoutStartingTheInstaller)
{
    installRevision(kSeven);
    const QString installer = placeInstaller(updatesFolder(), QStringLiteral("UpdatePelmar08"), Signature::Good);
    env.answers().expect(kQuestion, ui::vbNo);

    // No ends the program just as Yes does; the difference lies in the marker.
    EXPECT_TRUE(runCheck());

    EXPECT_FALSE(QFile::exists(ranMarker()));
}

TEST_F(CheckForUpdateInstallerTest, InstallerThatCannotStartIsReportedAndEndsTheProgram)
{
    installRevision(kSeven);
    const QString installer = placeInstaller(updatesFolder(), QStringLiteral("UpdatePelmar08"), Signature::Good);
    // Takes the right to execute away. The signature covers name and bytes, not permissions, so
    // the installer is still offered and fails at the start.
    QFile::setPermissions(installer, QFile::ReadOwner | QFile::WriteOwner);
    env.answers().expect(kQuestion, ui::vbYes);
    // Expected after the question, in this order: the standard error box with error 53, after
    // which the program ends all the same.
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression(QStringLiteral(
                    "^Exe = Pelmar\\n[0-9.]+\\nModule = VersionUpgrade\\nProc = UpgradeRequired\\(\\)\\n"
                    "Error Line =0\\nError Code =53\\nMessage: File not found$"))),
                ui::vbOK)
        .title(QStringLiteral(" ERROR"))
        .icon(ui::vbCritical);

    // The copies go into a temporary folder of this test's own.
    const QString temp = env.root() + QStringLiteral("/tmp");
    QDir().mkpath(temp);
    // An unset variable and an empty one both read as empty bytes, so whether it was set is
    // remembered separately and restored exactly.
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray previousTemp = qgetenv("TMPDIR");
    // On Unix, Qt takes its temporary folder from TMPDIR, so leftovers of the check can be looked
    // for in a folder that was empty before.
    qputenv("TMPDIR", QFile::encodeName(temp));

    EXPECT_TRUE(runCheck());

    if (hadTemp)
        qputenv("TMPDIR", previousTemp);
    else
        qunsetenv("TMPDIR");
    // The copy that could not run is gone with its folder.
    EXPECT_TRUE(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A stored database path and the folder where the installer must then be found, both relative to
// the program folder.
struct FolderCase {
    const char *name;
    QString databasePath; // relative to the program folder; empty: none stored
    QString updatesFolder;
};

void PrintTo(const FolderCase &c, std::ostream *os) { *os << c.name; }

class CheckForUpdateInstallerFolderTest : public CheckForUpdateInstallerTest,
                                          public ::testing::WithParamInterface<FolderCase> {};

TEST_P(CheckForUpdateInstallerFolderTest, LooksBesideTheDatabase)
{
    // A first run has no settings yet.
    if (GetParam().databasePath.isEmpty())
        ASSERT_TRUE(QFile::remove(env.userFolder() + QStringLiteral("/Quorvex.ini")));
    else
        store(QStringLiteral("Database Path"), program() + GetParam().databasePath);
    // No revision is recorded, so revision 3 counts as newer and the place alone decides whether
    // it is offered.
    placeInstaller(program() + GetParam().updatesFolder, QStringLiteral("UpdatePelmar03"), Signature::Good);
    env.answers().expect(kQuestion, ui::vbNo);

    EXPECT_TRUE(runCheck());
}

// The folder is the database path with "Pelmar.mdb", in any letter case, replaced by "Updates".
// Another file name stays in front of that word, so "/Data/Clients.mdb" leads to
// "/Data/Clients.mdbUpdates".
INSTANTIATE_TEST_SUITE_P(
    DatabasePaths, CheckForUpdateInstallerFolderTest,
    ::testing::Values(FolderCase{"FileNameInOtherCase", QStringLiteral("/Data/pelmar.MDB"), QStringLiteral("/Data/Updates")},
                      FolderCase{"OtherFileName", QStringLiteral("/Data/Clients.mdb"), QStringLiteral("/Data/Clients.mdbUpdates")},
                      FolderCase{"FirstRun", QString(), QStringLiteral("/DatabaseUpdates")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CheckForUpdateInstallerTest, NoUpdatesFolderSaysNothing)
{
    // No installer was placed and no answer scripted, so a missing folder must neither raise an
    // error nor show a box.
    EXPECT_FALSE(runCheck());
}

} // namespace
