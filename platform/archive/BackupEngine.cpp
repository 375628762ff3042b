/*
 * Runs a job's backups and restores and keeps the catalogue that connects them. backup() writes a
 * new numbered archive and enters it in the catalogue in the work folder; findBackup() and
 * restore() ask that catalogue for the latest backup holding a selected file; createCatalogue()
 * rebuilds it from the archives themselves. Questions and progress go out through the optional
 * m_events callbacks, outcomes come back as result codes, and log() appends them to the job's log.
 */
#include "platform/archive/BackupEngine.h"

#include "platform/archive/ArchiveContents.h"
#include "platform/archive/ArchiveExtractor.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/archive/Catalogue.h"
#include "platform/archive/DriveInfo.h"
#include "platform/archive/ResultCode.h"
#include "platform/files/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <unistd.h>

namespace archive {

namespace {

bool onRemovableMedia(const QString &path)
{
    const int type = DriveInfo::of(path).type();
    return type == DriveInfo::Removable || type == DriveInfo::CdRom;
}

// The first free copy name: job_COPY_1.zip, job_COPY_2.zip, ...
QString nextCopyPath(const QString &folder, const QString &jobName)
{
    // Takes the lowest free number, so with copies 1 and 3 present the next is 2. The number
    // therefore says nothing about age; the time in the catalogue does. Names are compared without
    // case, so a file "JOB_copy_1.ZIP" also uses up 1 for job "job".
    const QDir dir(folder);
    const QStringList taken = dir.entryList(QDir::Files);
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1_COPY_%2.zip").arg(jobName).arg(n);
        if (!taken.contains(name, Qt::CaseInsensitive))
            return dir.filePath(name);
    }
}

QStringList copiesIn(const QString &folder, const QString &jobName)
{
    // The job name is escaped so that a dot or bracket in it matches only itself.
    const QRegularExpression re(QStringLiteral("^%1_COPY_.*\\.zip$").arg(QRegularExpression::escape(jobName)),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList copies;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        if (re.match(name).hasMatch())
            copies.append(dir.filePath(name));
    }
    return copies;
}

// Folders are left out, as restore() takes only files.
QStringList fileNames(const ArchiveContents &contents)
{
    QStringList names;
    for (const ArchiveEntry &e : contents.entries()) {
        if (!e.isDirectory)
            names.append(e.name);
    }
    return names;
}

} // namespace

void BackupEngine::progress(int percent) const
{
    if (m_events.progress)
        m_events.progress(percent);
}

void BackupEngine::log(const QString &jobName, const QString &operation, int result) const
{
    // The log never creates the work folder, and failing to write it changes no result: the
    // operation's own code is still returned.
    if (m_workFolder.isEmpty() || jobName.isEmpty() || !QFileInfo(m_workFolder).isDir())
        return;
    const QString path = QDir(m_workFolder).filePath(jobName + QStringLiteral(".LOG"));
    // The log names the client's files; its copies in the logs folder keep these permissions.
    files::makeOwnerOnly(path);
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream(&file) << QDateTime::currentDateTime().toString(Qt::ISODate) << ' ' << operation << ' ' << jobName
                       << ": (" << result << ") " << resultText(result) << '\n';
}

int BackupEngine::backup(BackupJob &job)
{
    // Cleared first, so a job object used again doesn't show the archive of an earlier run after a
    // failure.
    job.setArchivePath(QString());
    if (job.jobName().isEmpty())
        return JobNameMissing;
    // Outcomes from here on pass through finish() to be logged. The name check returns before it
    // because the log file is named after the job.
    const auto finish = [&](int r) { log(job.jobName(), QStringLiteral("Backup"), r); return r; };

    QStringList missing;
    const QList<FileSelection::SelectedFile> files = job.selection().resolve(&missing);
    // A missing file is reported but doesn't stop the backup; only an empty selection does.
    for (const QString &file : missing) {
        if (m_events.fileNotFound)
            m_events.fileNotFound(file, resultText(NothingSelected));
    }
    if (files.isEmpty())
        return finish(NothingSelected);

    const QString destination = job.destinationFolder();
    if (onRemovableMedia(destination)) {
        // Starts false, so without a diskRequest handler a backup to removable media ends as
        // Cancelled instead of writing to whatever disk is in the drive.
        bool proceed = false;
        if (m_events.diskRequest)
            m_events.diskRequest(job.jobName(), 1, proceed);
        if (!proceed)
            return finish(Cancelled);
    }
    if (destination.isEmpty() || !QDir().mkpath(destination)
        || ::access(QFile::encodeName(destination).constData(), W_OK) != 0)
        return finish(MediaNotWritable);

    const QString path = nextCopyPath(destination, job.jobName());
    // Taken once and used in both the archive comment and the catalogue, so a catalogue rebuilt
    // from the archive gets the same time, to the second.
    const QDateTime taken = QDateTime::currentDateTime();
    progress(0);
    const int r = ArchiveWriter::write(path, files, ArchiveContents::describe(job.jobName(), taken),
                                       [this](int p) { progress(p); });
    if (r != Success)
        return finish(r);

    // Without a work folder the archive is still written, but no catalogue entry is made, so
    // restore() has nothing to find it by.
    if (!m_workFolder.isEmpty()) {
        Catalogue catalogue(m_workFolder, job.jobName());
        // The result is ignored because a job's first backup has no catalogue to load yet.
        catalogue.load();
        catalogue.dropMissingArchives();
        QStringList names;
        for (const FileSelection::SelectedFile &f : files)
            names.append(f.entryName);
        catalogue.add({QFileInfo(path).absoluteFilePath(), taken, names});
        if (!QDir().mkpath(m_workFolder) || !catalogue.save()) {
            // restore() finds archives only through the catalogue, so one that couldn't be entered
            // is deleted and the backup fails.
            QFile::remove(path);
            return finish(CatalogueNotWritten);
        }
    }
    job.setArchivePath(QFileInfo(path).absoluteFilePath());
    progress(100);
    return finish(Success);
}

// Answers from the catalogue alone: the archive isn't opened or looked for, so a hit doesn't
// promise that restore() will succeed. The event receives the archive's folder with a trailing
// slash.
int BackupEngine::findBackup(const FileSelection &selection, const QString &jobName)
{
    Catalogue catalogue(m_workFolder, jobName);
    if (jobName.isEmpty() || !catalogue.load())
        return NoCatalogue;
    const Catalogue::Backup *found = catalogue.latest([&](const QString &f) { return selection.matchesEntry(f); });
    if (!found)
        return NoMatchingFile;
    if (m_events.backupDate)
        m_events.backupDate(jobName, QFileInfo(found->archivePath).absolutePath() + QLatin1Char('/'), found->taken);
    return Success;
}

// location may be one archive, accepted under any name, or a folder searched for the job's copies.
// The old catalogue isn't loaded first, so what gets saved holds only the archives read here.
int BackupEngine::createCatalogue(const QString &jobName, const QString &location)
{
    if (jobName.isEmpty())
        return JobNameMissing;
    const auto finish = [&](int r) { log(jobName, QStringLiteral("Catalogue"), r); return r; };
    const QFileInfo where(location);
    const QStringList candidates = where.isFile() ? QStringList{where.absoluteFilePath()}
                                                  : copiesIn(location, jobName);
    if (candidates.isEmpty()) {
        if (m_events.fileNotFound)
            m_events.fileNotFound(location, resultText(ArchiveNotFound));
        return finish(ArchiveNotFound);
    }
    Catalogue catalogue(m_workFolder, jobName);
    int failure = Success;
    for (const QString &path : candidates) {
        ArchiveContents contents;
        const int r = contents.read(path);
        if (r != Success) {
            // Keeps the first failure but goes on. With three copies and the second damaged, two
            // are catalogued and the result is Success; the failure is returned only when no
            // archive could be read.
            failure = failure == Success ? r : failure;
            continue;
        }
        catalogue.add({path, contents.taken(), fileNames(contents)});
    }
    if (catalogue.backups().isEmpty())
        return finish(failure);
    if (m_workFolder.isEmpty() || !QDir().mkpath(m_workFolder) || !catalogue.save())
        return finish(CatalogueNotWritten);
    return finish(Success);
}

// An archive on a fixed disk is accepted at once. On removable media the user is asked even if the
// file is there, and a missing file is asked for on any drive. After a yes the file is looked for
// once more, with no second question.
int BackupEngine::locateArchive(const QString &jobName, const QString &archivePath)
{
    const bool present = QFileInfo(archivePath).isFile();
    if (present && !onRemovableMedia(archivePath))
        return Success;
    bool proceed = false;
    if (m_events.diskRequest)
        m_events.diskRequest(jobName, 1, proceed);
    if (!proceed)
        return Cancelled;
    if (QFileInfo(archivePath).isFile())
        return Success;
    if (m_events.fileNotFound)
        m_events.fileNotFound(archivePath, resultText(ArchiveNotFound));
    return ArchiveNotFound;
}

int BackupEngine::restore(RestoreJob &job)
{
    job.setRestoredFiles({});
    if (job.jobName().isEmpty())
        return JobNameMissing;
    const auto finish = [&](int r) { log(job.jobName(), QStringLiteral("Restore"), r); return r; };
    Catalogue catalogue(m_workFolder, job.jobName());
    if (!catalogue.load())
        return finish(NoCatalogue);
    const FileSelection &selection = job.selection();
    // The same choice as findBackup() makes, so the backup announced there is the one restored
    // here while the catalogue and selection stay unchanged.
    const Catalogue::Backup *found = catalogue.latest([&](const QString &f) { return selection.matchesEntry(f); });
    if (!found)
        return finish(NoMatchingFile);
    if (job.restoreFolder().isEmpty())
        return finish(NoRestoreFolder);
    int r = locateArchive(job.jobName(), found->archivePath);
    if (r != Success)
        return finish(r);

    // The archive's own listing is read because extraction needs each entry's index and size. The
    // selection is applied to it again, so an archive that no longer holds the files ends as
    // NoMatchingFile.
    ArchiveContents contents;
    r = contents.read(found->archivePath);
    if (r != Success)
        return finish(r);
    QList<ArchiveEntry> chosen;
    for (const ArchiveEntry &e : contents.entries()) {
        if (!e.isDirectory && selection.matchesEntry(e.name))
            chosen.append(e);
    }
    if (chosen.isEmpty())
        return finish(NoMatchingFile);
    progress(0);
    QStringList restored;
    r = ArchiveExtractor::extract(found->archivePath, chosen, job.restoreFolder(), job.verifier(),
                                  [this](int p) { progress(p); }, restored, job.sizeLimit());
    if (r == Success) {
        // Set only on success; after a failure the job keeps the empty list assigned at the start.
        job.setRestoredFiles(restored);
        progress(100);
    }
    return finish(r);
}

} // namespace archive
