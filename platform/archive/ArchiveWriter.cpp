/*
 * Builds a backup zip, flushed to disk and readable by its owner only. addFile() merely registers
 * each file with libzip; the data is read and written when write() closes the archive, which is
 * when progress is reported and late read errors appear. closeFailure() turns those errors into
 * result codes.
 */
#include "platform/archive/ArchiveWriter.h"

#include "platform/archive/ResultCode.h"
#include "platform/archive/SyncToDisk.h"
#include "platform/archive/ZipHandle.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace {

// last starts at -1 so that 0 percent is reported too; after that a repeated percentage is
// dropped.
struct ProgressState {
    const std::function<void(int)> *report;
    int last = -1;
};

void onProgress(zip_t *, double done, void *data)
{
    auto *state = static_cast<ProgressState *>(data);
    const int percent = static_cast<int>(done * 100.0 + 0.5);
    if (percent != state->last && *state->report) {
        state->last = percent;
        (*state->report)(percent);
    }
}

int addFile(zip_t *zip, const FileSelection::SelectedFile &file)
{
    const QByteArray path = QFile::encodeName(file.path);
    struct stat st;
    // Checked now because libzip opens the file only at close; stat also supplies the time and
    // mode stored below.
    if (::stat(path.constData(), &st) != 0 || ::access(path.constData(), R_OK) != 0)
        return FileAccessDenied;
    zip_source_t *source = zip_source_file(zip, path.constData(), 0, -1);
    if (!source)
        return FileAccessDenied;
    const zip_int64_t index = zip_file_add(zip, file.entryName.toUtf8().constData(), source,
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // A successful add hands the source to the archive. Only after a failed one must it be freed
    // here.
    if (index < 0) {
        zip_source_free(source);
        return ArchiveNotWritten;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_file_set_mtime(zip, i, st.st_mtime, 0);
    // The mode goes in the upper 16 bits, where ArchiveContents looks for it; 0777 leaves out the
    // set-id and sticky bits.
    zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFREG | (st.st_mode & 0777)) << 16);
    return Success;
}

int closeFailure(zip_t *zip)
{
    switch (zip_error_code_zip(zip_get_error(zip))) {
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
        return FileAccessDenied;
    case ZIP_ER_TMPOPEN:
        return MediaNotWritable;
    default:
        return ArchiveNotWritten;
    }
}

} // namespace

int ArchiveWriter::write(const QString &path, const QList<FileSelection::SelectedFile> &files,
                         const QByteArray &comment, const std::function<void(int)> &progress)
{
    ZipHandle zip;
    const int error = zip.open(path, ZIP_CREATE | ZIP_EXCL);
    if (error == ZIP_ER_EXISTS)
        return ArchiveNotWritten;
    if (error != ZIP_ER_OK)
        return MediaNotWritable;
    for (const FileSelection::SelectedFile &file : files) {
        const int r = addFile(zip.get(), file);
        if (r != Success)
            return r;
    }
    // The zip format allows 65,535 bytes of comment, and the cast relies on comment being no
    // longer.
    zip_set_archive_comment(zip.get(), comment.constData(), static_cast<zip_uint16_t>(comment.size()));
    // libzip keeps this address and calls back during close(), so state must live until then.
    ProgressState state{&progress};
    zip_register_progress_callback_with_state(zip.get(), 0.01, onProgress, nullptr, &state);
    if (!zip.close()) {
        const int r = closeFailure(zip.get());
        QFile::remove(path);
        return r;
    }
    // A backup is a whole copy of the client data.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !syncFile(path)
        || !syncFolder(QFileInfo(path).absolutePath())) {
        QFile::remove(path);
        return ArchiveNotWritten;
    }
    return Success;
}

} // namespace archive
