#pragma once

#include "platform/archive/FileSelection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace archive {

/**
 * What one restore gives back: the job whose latest backup it reads, the entries it takes and the
 * folder they go into. Files land only inside that folder; an archive's own paths never decide it.
 */
class RestoreJob {
public:
    // Checks a restored file, written beside its final name, before it replaces anything.
    using Verifier = std::function<bool(const QString &stagedFile, const QString &entryName)>;

    void setJobName(const QString &name) { m_jobName = name; }
    const QString &jobName() const { return m_jobName; }

    void setSelection(const FileSelection &selection) { m_selection = selection; }
    const FileSelection &selection() const { return m_selection; }

    void setRestoreFolder(const QString &folder);
    // The restore folder as set, ending in "/"; empty when none was given.
    const QString &restoreFolder() const { return m_folder; }

    void setVerifier(Verifier verifier) { m_verifier = std::move(verifier); }
    const Verifier &verifier() const { return m_verifier; }

    // The most bytes the restore may write; 0: no limit.
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    qint64 sizeLimit() const { return m_sizeLimit; }

    // The files the last successful run put in place.
    const QStringList &restoredFiles() const { return m_restored; }
    void setRestoredFiles(const QStringList &files) { m_restored = files; }

private:
    QString m_jobName;
    FileSelection m_selection;
    QString m_folder;
    Verifier m_verifier;
    QStringList m_restored;
    qint64 m_sizeLimit = 0;
};

inline void RestoreJob::setRestoreFolder(const QString &folder)
{
    m_folder = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace archive
