/*
 * Opens text files for writing and sends them UTF-8 text, flushed on each write. Both factories
 * resolve and check the path, then go through openFile(), which restricts access before any
 * content is written. The object owns its QFile through a unique_ptr, so a move hands over the
 * open file and leaves the source without one.
 */
#include "platform/files/TextFile.h"

#include "platform/files/FileErrors.h"
#include "platform/files/OwnerOnly.h"
#include "platform/files/PathResolver.h"

#include <QFile>
#include <QFileInfo>

namespace files {

namespace {

std::unique_ptr<QFile> openFile(const QString &path, QIODevice::OpenMode mode)
{
    // Logs carry traces of client work: owner-only, also one that an earlier version left open to others.
    if (!makeOwnerOnly(path))
        raiseFileError(ErrPermissionDenied);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(mode | QIODevice::WriteOnly))
        raiseFileError(ErrPermissionDenied);
    return file;
}

} // namespace

TextFile::TextFile(std::unique_ptr<QFile> file) : m_file(std::move(file)) {}
// Defaulted here because the header only declares QFile, and unique_ptr needs the complete type to
// delete it.
TextFile::TextFile(TextFile &&) noexcept = default;
TextFile &TextFile::operator=(TextFile &&) noexcept = default;
TextFile::~TextFile() = default;

TextFile TextFile::openForAppending(const QString &path)
{
    const QString resolved = resolvePath(path);
    if (!QFileInfo(resolved).isFile())
        vb::RuntimeError::raise(vb::ErrFileNotFound);
    return TextFile(openFile(resolved, QIODevice::Append));
}

TextFile TextFile::create(const QString &path, bool overwrite)
{
    const QFileInfo info(resolvePath(path));
    if (!QFileInfo(info.absolutePath()).isDir())
        vb::RuntimeError::raise(vb::ErrPathNotFound);
    if (info.exists() && (!overwrite || !info.isFile()))
        raiseFileError(ErrFileAlreadyExists);
    return TextFile(openFile(info.filePath(), QIODevice::Truncate));
}

void TextFile::writeLine(const QString &text)
{
    write(text + QLatin1Char('\n'));
}

void TextFile::write(const QString &text)
{
    // Holds after close() and for an object that was moved from.
    if (!m_file || !m_file->isOpen())
        raiseFileError(vb::ErrBadFileName);
    const QByteArray bytes = text.toUtf8();
    // Compared in bytes, not characters: "£" is one character but two bytes.
    if (m_file->write(bytes) != bytes.size() || !m_file->flush())
        raiseFileError(ErrDeviceIO);
}

void TextFile::close()
{
    if (m_file)
        m_file->close();
}

} // namespace files
