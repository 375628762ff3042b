#pragma once

#include <QString>

namespace archive {

// Flushes a file's data to the disk; false when it cannot be opened or flushed.
bool syncFile(const QString &path);
// Flushes a folder's entries (a rename into it) to the disk.
bool syncFolder(const QString &path);

} // namespace archive
