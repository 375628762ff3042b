#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace files {

/*
 * The file and folder operations the program uses. Every path is first resolved without regard
 * to letter case (resolvePath). Failures raise vb::RuntimeError with the runtime's numbers:
 * 53 file not found, 58 file already exists, 70 permission denied, 76 path not found.
 */

// Returns whether path names a plain file.
bool fileExists(const QString &path);
// Returns whether path names a folder.
bool folderExists(const QString &path);

// Copies a file; an existing destination is replaced only when overwrite is true (else 58).
void copyFile(const QString &source, const QString &destination, bool overwrite);
// Deletes a file (53 when there is none).
void deleteFile(const QString &path);
// Moves or renames a file or folder; an existing destination is never replaced (58).
void moveFile(const QString &source, const QString &destination);

// Creates one folder; its parent must exist (76); 58 when something of that name exists.
void createFolder(const QString &path);
// Deletes a folder with everything in it (76 when there is none).
void deleteFolder(const QString &path);

// Lists the names (without folder) of the entries that a pattern such as "/p/Updates/update*.exe"
// matches, "*" and "?" being wildcards and letter case ignored, in name order. Only plain files
// unless includeFolders; a missing folder gives an empty list.
QStringList listDir(const QString &pattern, bool includeFolders = false);

// Returns a file's length in bytes (53 when there is no such file).
qint64 fileLength(const QString &path);
// Returns when a file was last written (53 when there is no such file).
QDateTime fileDateTime(const QString &path);

} // namespace files
