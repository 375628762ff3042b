#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace norrow {

/*
 * Signing of update packages, for the maker of a package: lists the files of an update folder
 * in "UpdateManifest.txt" with their hashes and writes its signature to "UpdateManifest.sig".
 */

// Returns the names of the plain files in the root of folder, the manifest and its signature left
// out, in name order. Raises vb::RuntimeError 5 for a file whose name is not a plain file name
// or that is a symbolic link, 76 when the folder does not exist.
QStringList packageFileNames(const QString &folder);

// Writes the manifest of names (every file of the folder when empty) and its signature made with
// the 64-byte secret key into folder; returns the manifest text. Raises vb::RuntimeError 53 when a
// file cannot be read and 70 when the manifest cannot be written.
QByteArray signPackageFolder(const QString &folder, const QByteArray &secretKey,
                             const QStringList &names = {});

} // namespace norrow
