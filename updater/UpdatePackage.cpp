/*
 * Accepts an update folder only when its manifest is signed with the installation's key, then
 * guards each copy by the hash in that manifest. verify() is the one way to build an
 * UpdatePackage, as the constructor is private: it checks the key, the signature, the manifest
 * text and the listed files in that order and throws at the first failure. The folder can still
 * change afterwards, so copyVerified() hashes again what it reads. entryOf() is the shared lookup
 * that refuses unlisted names.
 */
#include "updater/UpdatePackage.h"

#include "updater/PackageCrypto.h"
#include "updater/SafeName.h"

#include "platform/files/FileErrors.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PathResolver.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace norrow {

PackageRefused::PackageRefused(const QString &reason)
    : std::runtime_error(reason.toStdString()), m_reason(reason)
{
}

QString inFolder(const QString &folder, const QString &name)
{
    // An empty folder gives a path at the root ("" and "a" give "/a"), so callers must pass a real
    // folder.
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

namespace {

QByteArray readSmallFile(const QString &path, const QString &missingReason)
{
    QFile file(path);
    // A link is refused even when it leads to a readable file, with the same reason as a file that
    // cannot be opened.
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly))
        throw PackageRefused(missingReason);
    return file.readAll();
}

} // namespace

UpdatePackage::UpdatePackage(QString folder, UpdateManifest manifest)
    : m_folder(std::move(folder)), m_manifest(std::move(manifest))
{
}

UpdatePackage UpdatePackage::verify(const QString &updateFolder, const QString &publicKeyHex)
{
    const auto key = fromHex(publicKeyHex.toLatin1(), kPublicKeyBytes);
    // Tested before the failed decoding, so that an installation without a key gets its own
    // reason.
    if (publicKeyHex.trimmed().isEmpty())
        throw PackageRefused(QStringLiteral("no update public key is set for this installation"));
    if (!key)
        throw PackageRefused(QStringLiteral("the update public key of this installation is not valid"));

    const QString manifestPath = files::resolvePath(inFolder(updateFolder, UpdateManifest::kFileName));
    const QString signaturePath = files::resolvePath(inFolder(updateFolder, UpdateManifest::kSignatureFileName));
    const QByteArray text = readSmallFile(manifestPath, QStringLiteral("the package has no readable %1")
                                                            .arg(UpdateManifest::kFileName));
    const QByteArray signatureHex = readSmallFile(signaturePath, QStringLiteral("the package has no readable %1")
                                                                     .arg(UpdateManifest::kSignatureFileName));
    const auto signature = fromHex(signatureHex, kSignatureBytes);
    // The signature covers the raw bytes of the manifest, so it is checked before parse() sees any
    // of them.
    if (!signature || !verifyDetached(text, *signature, *key))
        throw PackageRefused(QStringLiteral("the signature of the manifest does not verify"));

    QString error;
    auto manifest = UpdateManifest::parse(text, &error);
    if (!manifest)
        throw PackageRefused(error);
    // The package is built before its files are checked, but it leaves this method only when each
    // listed file matches.
    UpdatePackage package(updateFolder, std::move(*manifest));
    for (const UpdateManifest::Entry &entry : package.manifest().entries())
        package.requireMatch(entry.name, package.pathOf(entry.name));
    return package;
}

QString UpdatePackage::pathOf(const QString &name) const
{
    return files::resolvePath(inFolder(m_folder, name));
}

const UpdateManifest::Entry &UpdatePackage::entryOf(const QString &name) const
{
    const UpdateManifest::Entry *entry = m_manifest.find(name);
    if (!entry)
        throw PackageRefused(QStringLiteral("the file '%1' is not listed in the manifest").arg(name));
    return *entry;
}

void UpdatePackage::requireListed(const QString &name) const
{
    entryOf(name);
}

void UpdatePackage::requireMatch(const QString &name, const QString &path) const
{
    const UpdateManifest::Entry &entry = entryOf(name);
    // A link gets no hash, so it fails the next test whatever the file behind it holds.
    const auto hash = QFileInfo(path).isSymLink() ? std::nullopt : fileSha256Hex(path);
    if (!hash || *hash != entry.sha256)
        throw PackageRefused(QStringLiteral("the file '%1' does not match the manifest").arg(name));
}

void UpdatePackage::copyVerified(const QString &name, const QString &destination) const
{
    const UpdateManifest::Entry &entry = entryOf(name);
    const QString source = pathOf(name);
    if (!files::fileExists(source))
        files::raiseFileError(vb::ErrFileNotFound);
    if (QFileInfo(source).isSymLink())
        throw PackageRefused(QStringLiteral("the file '%1' of the package is a link").arg(name));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        files::raiseFileError(files::ErrPermissionDenied);
    // The whole file stays in memory between the hash and the write; copying by path would read
    // the source a second time, after the check.
    const QByteArray bytes = in.readAll();
    if (sha256Hex(bytes) != entry.sha256)
        throw PackageRefused(QStringLiteral("the file '%1' does not match the manifest").arg(name));

    const QString target = files::resolvePath(destination);
    if (QFileInfo(target).isSymLink())
        throw PackageRefused(QStringLiteral("the destination of '%1' is a link").arg(name));
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed or
    // short write leaves the old file whole.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        files::raiseFileError(files::ErrPermissionDenied);
    // Comes after commit(), because until then target is still the old file or does not exist.
    QFile::setPermissions(target, in.permissions());
}

} // namespace norrow
