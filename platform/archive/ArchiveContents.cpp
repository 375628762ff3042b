/*
 * Lists what a backup zip holds and which job wrote it. describe() packs the job name and time
 * into the archive comment as compact JSON, and read() takes them out under the same two keys, so
 * a changed key would orphan existing archives. read() then turns each directory entry into an
 * ArchiveEntry through entryAt(). The listing is meant for use only after Success, since a failing
 * read() stops partway.
 */
#include "platform/archive/ArchiveContents.h"

#include "platform/archive/ResultCode.h"
#include "platform/archive/ZipHandle.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <sys/stat.h>

namespace archive {

namespace {

const QLatin1String kJobKey("job");
const QLatin1String kTakenKey("taken");

ArchiveEntry entryAt(zip_t *zip, zip_uint64_t index, const zip_stat_t &st)
{
    ArchiveEntry entry;
    entry.index = static_cast<qint64>(index);
    entry.name = QString::fromUtf8(st.name);
    entry.size = static_cast<qint64>(st.size);
    entry.modified = QDateTime::fromSecsSinceEpoch(st.mtime);
    entry.crc = st.crc;
    entry.isDirectory = entry.name.endsWith(QLatin1Char('/'));
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // Unix writers keep st_mode in the upper 16 bits: 0100640 there gives permissions 0640. The
    // link and folder tests need the type bits, so they use mode before it is masked.
    if (zip_file_get_external_attributes(zip, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
        const quint32 mode = attributes >> 16;
        entry.mode = mode & 07777;
        entry.isLink = S_ISLNK(mode);
        entry.isDirectory = entry.isDirectory || S_ISDIR(mode);
    }
    return entry;
}

} // namespace

QByteArray ArchiveContents::describe(const QString &jobName, const QDateTime &taken)
{
    QJsonObject o;
    o.insert(kJobKey, jobName);
    o.insert(kTakenKey, taken.toString(Qt::ISODate));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

int ArchiveContents::read(const QString &archivePath)
{
    m_path = archivePath;
    m_entries.clear();
    const QFileInfo info(archivePath);
    if (!info.isFile())
        return ArchiveNotFound;
    ZipHandle zip;
    const int error = zip.open(archivePath, ZIP_RDONLY | ZIP_CHECKCONS);
    if (error == ZIP_ER_OPEN || error == ZIP_ER_READ)
        return FileAccessDenied;
    if (error != ZIP_ER_OK)
        return ArchiveDamaged;

    int length = 0;
    const char *comment = zip_get_archive_comment(zip.get(), &length, 0);
    // The comment comes with a length and no promised terminator. One that isn't JSON yields an
    // empty object, hence an empty job name and the fallback time.
    const QJsonObject o = comment ? QJsonDocument::fromJson(QByteArray(comment, length)).object() : QJsonObject();
    m_jobName = o.value(kJobKey).toString();
    m_taken = QDateTime::fromString(o.value(kTakenKey).toString(), Qt::ISODate);
    if (!m_taken.isValid())
        m_taken = info.lastModified();

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            return ArchiveDamaged;
        m_entries.append(entryAt(zip.get(), static_cast<zip_uint64_t>(i), st));
    }
    return Success;
}

} // namespace archive
