#pragma once

#include "platform/basic/Variant.h"

#include <QList>
#include <QString>
#include <optional>

namespace archive {

/**
 * The files a backup takes or a restore gives back. A file pattern is a path whose last part may
 * hold the wildcards * and ?, such as "/data/Pelmar.mdb" or "/data/" followed by "*.mdb"; a trailing "<R>" takes
 * the matching files of every sub-folder as well; several are joined with "|". A backup stores
 * each file under its path relative to its pattern's folder; a restore matches entries by
 * the name part alone, so the folder a pattern names never decides where a file goes.
 * Names are matched without regard to letter case.
 */
class FileSelection {
public:
    struct SelectedFile {
        QString path;      // absolute path on disk
        QString entryName; // name inside the archive, "/" separated
    };

    void setFilePattern(const QString &pattern) { m_filePattern = pattern; }
    const QString &filePattern() const { return m_filePattern; }

    // Limits a backup to files last modified within [from, to]; days counted from 30/12/1899.
    void setModifiedRange(vb::Date from, vb::Date to);
    void clearModifiedRange();

    // Lists the files on disk that a backup takes. Each pattern without wildcards that
    // names a missing file is added to missing (when given).
    QList<SelectedFile> resolve(QStringList *missing = nullptr) const;

    // Returns true when a restore gives back the entry of that name ("Pelmar.mdb", "sub/a.txt").
    bool matchesEntry(const QString &entryName) const;

private:
    struct Part {
        QString folder;
        QString pattern;
        bool recursive = false;
    };
    QList<Part> parts() const;
    bool inRange(const QString &path) const;

    QString m_filePattern;
    std::optional<vb::Date> m_from;
    std::optional<vb::Date> m_to;
};

} // namespace archive
