// The two tools as their users run them: the maker's signing tool and the registration tool.
#include "updater/UpdatePackage.h"
#include "startup/InstallerSignature.h"
#include "updater/tests/PackageFolder.h"

#include "platform/com/ComponentRegistry.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/Locations.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Looked up in the component registry to see whether the tool registered the test component.
const QString kTestClsid = QStringLiteral("{5D0C2B7A-61E4-4F83-9A2C-0B7E3D14F6A9}");

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits without a time limit. A program that cannot be started fails the test here, but the
// function still returns, so callers check the exit code themselves.
ToolRun run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(-1));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class SignUpdatePackageTest : public pelmartest::PelmarTest {};

TEST_F(SignUpdatePackageTest, MakesAKeyThatOnlyItsOwnerReadsAndSignsAFolderThatVerifies)
{
    const QString key = env.root() + "/maker.key";
    const ToolRun made = run(SIGN_TOOL_PATH, {"keygen", key});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // Qt reports the rights of the owner and of the current user separately, hence both pairs. The
    // comparison is exact, so a single right for the group or for others fails it.
    EXPECT_EQ(QFile::permissions(key), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QString publicKey = made.out.trimmed();
    // The public key can be had again from the key file and must equal the one printed by keygen.
    EXPECT_EQ(run(SIGN_TOOL_PATH, {"publickey", key}).out.trimmed(), publicKey);
    EXPECT_NE(run(SIGN_TOOL_PATH, {"keygen", key}).exitCode, 0) << "an existing key is never overwritten";

    const QString folder = env.root() + "/package";
    // Used here to write the files. Its own key pair signs nothing in this test and serves below
    // as a wrong key.
    updatertest::PackageFolder files(folder);
    files.add("Pelmar", "program");
    files.add("Update Details.mdb", "list");
    const ToolRun signedRun = run(SIGN_TOOL_PATH, {"sign", key, folder});
    ASSERT_EQ(signedRun.exitCode, 0) << signedRun.err.toStdString();
    const norrow::UpdatePackage package = norrow::UpdatePackage::verify(folder, publicKey);
    // Two files were added and two are listed: the manifest and its signature do not list
    // themselves.
    EXPECT_EQ(package.manifest().entries().size(), 2);
    // The same folder is refused under a key that did not sign it.
    EXPECT_THROW(norrow::UpdatePackage::verify(folder, files.publicKeyHex()), norrow::PackageRefused);
}

// A missing or unreadable file gives empty bytes.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether start-up would offer the installer at path: its signature verifies for its name and bytes.
bool offered(const QString &path, const QString &publicKey)
{
    // The signature lies beside the installer under the same name with ".sig" added. A missing one
    // is passed as no value, which is distinct from an empty signature file. Refusal returns a
    // reason, so no value means that the installer is offered.
    const QString signature = path + QStringLiteral(".sig");
    return !InstallerSignature::Refusal(QFileInfo(path).fileName(), contentsOf(path),
                                        QFile::exists(signature) ? std::optional(contentsOf(signature)) : std::nullopt,
                                        publicKey)
                .has_value();
}

TEST_F(SignUpdatePackageTest, SignsAnInstallerForItsRevisionSoThatStartUpWillOfferIt)
{
    const QString key = env.root() + "/maker.key";
    const ToolRun made = run(SIGN_TOOL_PATH, {"keygen", key});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString publicKey = made.out.trimmed();
    const QString installer = env.root() + "/UpdatePelmar07";
    QFile file(installer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("installer bytes");
    // Closed before the tool runs, so that the tool reads all the bytes and not a part still in
    // the buffer.
    file.close();

    const ToolRun signedRun = run(SIGN_TOOL_PATH, {"sign-installer", key, installer});
    ASSERT_EQ(signedRun.exitCode, 0) << signedRun.err.toStdString();
    EXPECT_TRUE(offered(installer, publicKey));

    // The same bytes and signature under a newer revision's name are not the maker's.
    const QString renamed = env.root() + "/UpdatePelmar09";
    // Only the name changes, from 07 to 09. The refusal shows that the name is covered by the
    // signature along with the bytes.
    ASSERT_TRUE(QFile::copy(installer, renamed));
    ASSERT_TRUE(QFile::copy(installer + ".sig", renamed + ".sig"));
    EXPECT_FALSE(offered(renamed, publicKey));

    // Appending after signing changes the bytes under the right name, the other half of what the
    // signature covers.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(" changed");
    file.close();
    EXPECT_FALSE(offered(installer, publicKey));
}

TEST_F(SignUpdatePackageTest, MakerKeysStayOutsideTheProgramFolderAndPutThePublicKeyInItsSettings)
{
    const QString program = env.programFolder();
    const QString inside = program + "/keys/maker.key";
    // A key path inside the program folder must be refused before anything is written: neither the
    // key file nor a public key in the settings may be left behind.
    const ToolRun refused = run(SIGN_TOOL_PATH, {"makerkeys", inside, program});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_TRUE(settings::InstallationSettings(program).updatePublicKey().isEmpty());

    const QString key = env.root() + "/maker/maker.key";
    const ToolRun made = run(SIGN_TOOL_PATH, {"makerkeys", key, program});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString publicKey = settings::InstallationSettings(program).updatePublicKey();
    EXPECT_EQ(run(SIGN_TOOL_PATH, {"publickey", key}).out.trimmed(), publicKey);
    // Masks out the rights that must be missing and expects none of them to be set; other rights
    // of the folder are not judged.
    EXPECT_EQ(QFile::permissions(env.root() + "/maker") & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    // A second build keeps the pair it made.
    ASSERT_EQ(run(SIGN_TOOL_PATH, {"makerkeys", key, program}).exitCode, 0);
    // A new pair would put another public key into the settings, and packages signed with the
    // first key would no longer verify there.
    EXPECT_EQ(settings::InstallationSettings(program).updatePublicKey(), publicKey);
}

/** The registration tool in a program folder of its own, with an update package beside it. */
class RegisterComponentTest : public pelmartest::PelmarTest {
protected:
    // The package holds the signed original of the component, and a copy with the same name and
    // bytes lies in the program folder. The tests register that copy, which the tool has to
    // compare with the package.
    RegisterComponentTest() : package(env.root() + "/Updates")
    {
        const QString config = env.root() + "/config";
        // The tool runs as a process of its own and inherits this variable; setUserFolder gives
        // this process the same registry.
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        settings::Locations::setUserFolder(config + "/Quorvex");
        tool = env.programFolder() + "/RegisterComponent";
        // QFile::copy carries the permissions over, so the copy can be run.
        QFile::copy(REGISTER_TOOL_PATH, tool);
        QFile::copy(TEST_COMPONENT_PATH, package.path("UpdaterTestComponent.so"));
        package.sign();
        library = env.programFolder() + "/UpdaterTestComponent.so";
        QFile::copy(TEST_COMPONENT_PATH, library);
        settings::InstallationSettings(env.programFolder()).setUpdatePublicKey(package.publicKeyHex());
    }

    // Keeps later tests in this process from inheriting the folder.
    ~RegisterComponentTest() override { qunsetenv("XDG_CONFIG_HOME"); }

    updatertest::PackageFolder package;
    QString tool;
    QString library;
};

TEST_F(RegisterComponentTest, RegistersALibraryThatIsThePackages)
{
    const ToolRun registered = run(tool, {library, package.folder(), "/s"});
    EXPECT_EQ(registered.exitCode, 0) << registered.err.toStdString();
    // The registry names the library that was passed, not its twin in the package.
    EXPECT_EQ(com::ComponentRegistry::libraryOf(kTestClsid), library);
}

// Exit code 3 stands for a library that is refused, 2 for a call without a package. After all
// three runs the registry must still know nothing of the class.
TEST_F(RegisterComponentTest, NeverLoadsALibraryThatIsNotThePackages)
{
    QFile file(library);
    // Only the copy in the program folder changes; the package and its signature stay as they
    // were, so the hash is what fails.
    file.open(QIODevice::Append);
    file.write("changed");
    file.close();
    const ToolRun changed = run(tool, {library, package.folder(), "/s"});
    EXPECT_EQ(changed.exitCode, 3);
    EXPECT_TRUE(changed.err.contains("does not match the manifest")) << changed.err.toStdString();

    settings::InstallationSettings(env.programFolder()).setUpdatePublicKey(QString());
    // Other.so is not among the files of the package and gets the same code as a changed library.
    EXPECT_EQ(run(tool, {env.programFolder() + "/Other.so", package.folder(), "/s"}).exitCode, 3);
    EXPECT_EQ(run(tool, {library, "/s"}).exitCode, 2) << "without a package there is nothing to check against";
    EXPECT_TRUE(com::ComponentRegistry::libraryOf(kTestClsid).isEmpty());
}

} // namespace
