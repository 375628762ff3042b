#pragma once

#include <QString>

/*
 * Checks on the file and folder names that the settings table and the package list hand the
 * update checker. A name may only ever reach a file inside its own folder: separators, "..",
 * absolute paths, drive letters and symbolic links are refused.
 */
namespace norrow {

// Returns whether name is a plain file name: not empty, not "." or "..", no "/", "\", ":" or
// control character, no leading or trailing blank.
bool isPlainFileName(const QString &name);

// Returns whether folder names a folder below another one: one or more plain names joined by
// "\" or "/", with no leading separator. "Database\Templates" passes, "..\x" and "/tmp" do not.
bool isRelativeFolder(const QString &folder);
// Returns folder with "/" between its parts ("Database\Templates" gives "Database/Templates").
QString relativeFolderPath(const QString &folder);

// Returns whether path, a path at or below root, passes through no symbolic link below root
// (path itself included; parts that do not exist yet pass).
bool staysInside(const QString &root, const QString &path);

} // namespace norrow
