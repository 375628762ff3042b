#pragma once

#include "platform/archive/FileSelection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace archive {

/** Writes one new zip archive from a list of files; the archive appears under its name only when complete. */
class ArchiveWriter {
public:
    // Writes files into a new archive at path with comment; returns Success, FileAccessDenied
    // (a file could not be read), MediaNotWritable or ArchiveNotWritten. Nothing is left on failure.
    static int write(const QString &path, const QList<FileSelection::SelectedFile> &files,
                     const QByteArray &comment, const std::function<void(int)> &progress);
};

} // namespace archive
