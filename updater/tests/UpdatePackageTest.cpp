/*
 * Builds a small signed package in a temporary folder and checks when UpdatePackage accepts it and
 * with which reason it refuses it. Each test starts from a fresh fixture with two files already
 * signed, then changes a key, file, manifest or link and looks at the reason or exception that
 * comes back. PackageFolder::add after sign() leaves the manifest as it was, which is how the
 * tests get a file that no longer matches. The later tests keep the verified object and call
 * copyVerified() or requireMatch() on it, so they cover the time between check and copy.
 */
#include "updater/UpdatePackage.h"

#include "updater/tests/PackageFolder.h"

#include "platform/basic/RuntimeError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using norrow::PackageRefused;
using norrow::UpdatePackage;
using updatertest::PackageFolder;

class UpdatePackageTest : public ::testing::Test {
protected:
    UpdatePackageTest() : package(dir.filePath(QStringLiteral("Updates Folder")))
    {
        package.add(QStringLiteral("Pelmar"), "new program");
        package.add(QStringLiteral("Update Details.mdb"), "list");
        package.sign();
    }

    // Returns the reason the package is refused, or "" when it verifies.
    QString refusal(const QString &key) const
    {
        // Only PackageRefused becomes text; another exception type leaves this helper and fails
        // the test instead of passing for a refusal.
        try {
            UpdatePackage::verify(package.folder(), key);
            return QString();
        } catch (const PackageRefused &refused) {
            return refused.reason();
        }
    }

    // Must stay declared before package, whose initialiser calls dir.filePath(): members are built
    // in declaration order.
    QTemporaryDir dir;
    PackageFolder package;
};

TEST_F(UpdatePackageTest, ASignedPackageVerifies)
{
    EXPECT_EQ(refusal(package.publicKeyHex()), QString());
    // The hex digits of the key are accepted in either case.
    EXPECT_EQ(refusal(package.publicKeyHex().toUpper()), QString());
}

TEST_F(UpdatePackageTest, RefusesEveryPackageWithoutAValidKey)
{
    EXPECT_EQ(refusal(QString()), QStringLiteral("no update public key is set for this installation"));
    EXPECT_EQ(refusal(QStringLiteral("abc")), QStringLiteral("the update public key of this installation is not valid"));
    // The key of a second PackageFolder is well formed but not the signer's, so it passes the
    // check of its form and fails at the signature.
    EXPECT_EQ(refusal(PackageFolder(dir.filePath("other")).publicKeyHex()),
              QStringLiteral("the signature of the manifest does not verify"));
}

TEST_F(UpdatePackageTest, RefusesATamperedFileOrManifest)
{
    package.add(QStringLiteral("Pelmar"), "new program!");
    // The file changed but the signed manifest did not, so the signature still holds and the
    // reason names the file.
    EXPECT_EQ(refusal(package.publicKeyHex()), QStringLiteral("the file 'Pelmar' does not match the manifest"));
    package.add(QStringLiteral("Pelmar"), "new program");
    QFile manifest(package.path(QStringLiteral("UpdateManifest.txt")));
    manifest.open(QIODevice::Append);
    // The appended line has the form of an entry, a hash and a name, but it changes the signed
    // text. The signature fails before anything is said of the file Extra.
    manifest.write("0000000000000000000000000000000000000000000000000000000000000000  Extra\n");
    // Closing flushes the buffered line to disk, where verify() has to find it.
    manifest.close();
    EXPECT_EQ(refusal(package.publicKeyHex()), QStringLiteral("the signature of the manifest does not verify"));
}

TEST_F(UpdatePackageTest, RefusesAMissingListedFileOrManifest)
{
    // The removals add up, so each expected reason also shows the order of the checks: the
    // manifest is missed before its signature, and the signature before a listed file.
    QFile::remove(package.path(QStringLiteral("Update Details.mdb")));
    EXPECT_EQ(refusal(package.publicKeyHex()), QStringLiteral("the file 'Update Details.mdb' does not match the manifest"));
    QFile::remove(package.path(QStringLiteral("UpdateManifest.sig")));
    EXPECT_EQ(refusal(package.publicKeyHex()), QStringLiteral("the package has no readable UpdateManifest.sig"));
    QFile::remove(package.path(QStringLiteral("UpdateManifest.txt")));
    EXPECT_EQ(refusal(package.publicKeyHex()), QStringLiteral("the package has no readable UpdateManifest.txt"));
}

TEST_F(UpdatePackageTest, RefusesASignedManifestThatNamesAPathOutsideTheFolder)
{
    package.signText("Pelmar update manifest 1\n" + norrow::sha256Hex("x") + "  ../x\n");
    EXPECT_EQ(refusal(package.publicKeyHex()), QStringLiteral("line 2 of the manifest is not valid"));
}

TEST_F(UpdatePackageTest, CopiesOnlyListedBytesAndKeepsTheMode)
{
    QFile::setPermissions(package.path(QStringLiteral("Pelmar")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    package.sign();
    const UpdatePackage verified = UpdatePackage::verify(package.folder(), package.publicKeyHex());
    const QString target = dir.filePath(QStringLiteral("apphold"));
    updatertest::writeFile(target, "old holding copy");

    // The manifest says "Pelmar"; the lower case name still finds the entry. The target already
    // exists, so the copy also has to replace it.
    verified.copyVerified(QStringLiteral("pelmar"), target);
    QFile copied(target);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("new program"));
    EXPECT_TRUE(copied.permissions() & QFile::ExeOwner);

    package.add(QStringLiteral("Unlisted"), "x");
    // The file is in the folder but was added after sign(), so the manifest has no entry to check
    // it against.
    EXPECT_THROW(verified.copyVerified(QStringLiteral("Unlisted"), dir.filePath("u")), PackageRefused);
}

TEST_F(UpdatePackageTest, RefusesAFileChangedAfterTheCheckAndLeavesTheTarget)
{
    const UpdatePackage verified = UpdatePackage::verify(package.folder(), package.publicKeyHex());
    package.add(QStringLiteral("Pelmar"), "swapped after the check");
    const QString target = dir.filePath(QStringLiteral("apphold"));
    updatertest::writeFile(target, "old holding copy");
    // The bytes are compared again at the copy, and a mismatch must be found before the old target
    // is touched.
    EXPECT_THROW(verified.copyVerified(QStringLiteral("Pelmar"), target), PackageRefused);
    QFile kept(target);
    kept.open(QIODevice::ReadOnly);
    EXPECT_EQ(kept.readAll(), QByteArray("old holding copy"));
    EXPECT_THROW(verified.requireMatch(QStringLiteral("Pelmar"), package.path(QStringLiteral("Pelmar"))),
                 PackageRefused);
}

TEST_F(UpdatePackageTest, RefusesLinksAndReportsAMissingSource)
{
    const UpdatePackage verified = UpdatePackage::verify(package.folder(), package.publicKeyHex());
    const QString linkTarget = dir.filePath(QStringLiteral("elsewhere"));
    updatertest::writeFile(linkTarget, "x");
    QFile::link(linkTarget, dir.filePath(QStringLiteral("linked")));
    // The target is a link to a file elsewhere; the copy is refused instead of being written
    // through it.
    EXPECT_THROW(verified.copyVerified(QStringLiteral("Pelmar"), dir.filePath(QStringLiteral("linked"))),
                 PackageRefused);

    QFile::remove(package.path(QStringLiteral("Pelmar")));
    try {
        verified.copyVerified(QStringLiteral("Pelmar"), dir.filePath(QStringLiteral("apphold")));
        // Reached only when the copy throws nothing; without it the test would pass in that case.
        ADD_FAILURE() << "copied a missing file";
    } catch (const vb::RuntimeError &error) {
        EXPECT_EQ(error.number(), vb::ErrFileNotFound);
    }
}

TEST_F(UpdatePackageTest, SigningRefusesAFolderHoldingALink)
{
    // The link points to a file of the same folder and signing still fails, so it is the link that
    // counts, not where it leads.
    QFile::link(package.path(QStringLiteral("Pelmar")), package.path(QStringLiteral("Linked")));
    EXPECT_THROW(package.sign(), vb::RuntimeError);
}

} // namespace
