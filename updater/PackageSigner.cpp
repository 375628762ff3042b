/*
 * Turns an update folder into a signed package. The file names are gathered and checked,
 * UpdateManifest hashes the files, and the manifest and its hex signature are written beside them.
 * The files must have their final contents first, because a later change no longer matches the
 * recorded hash.
 */
#include "updater/PackageSigner.h"

#include "updater/PackageCrypto.h"
#include "updater/SafeName.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdatePackage.h"

#include "platform/basic/RuntimeError.h"
#include "platform/files/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace norrow {

namespace {

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves an existing file as it was.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        files::raiseFileError(files::ErrPermissionDenied);
}

} // namespace

QStringList packageFileNames(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        vb::RuntimeError::raise(vb::ErrPathNotFound);
    QStringList names;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &info : entries) {
        // The manifest cannot contain its own hash, and signing again must not list the files of
        // the previous run.
        const QString name = info.fileName();
        if (name == UpdateManifest::kFileName || name == UpdateManifest::kSignatureFileName)
            continue;
        if (info.isSymLink() || !isPlainFileName(name))
            vb::RuntimeError::raise(vb::ErrInvalidCall);
        names << name;
    }
    return names;
}

QByteArray signPackageFolder(const QString &folder, const QByteArray &secretKey, const QStringList &names)
{
    const UpdateManifest manifest = UpdateManifest::ofFiles(folder, names.isEmpty() ? packageFileNames(folder) : names);
    // The same bytes are written and signed, since verification covers the manifest's exact bytes.
    // The line break after the hex is harmless to fromHex, which trims.
    const QByteArray text = manifest.text();
    writeFile(inFolder(folder, UpdateManifest::kFileName), text);
    writeFile(inFolder(folder, UpdateManifest::kSignatureFileName), signDetached(text, secretKey).toHex() + '\n');
    return text;
}

} // namespace norrow
