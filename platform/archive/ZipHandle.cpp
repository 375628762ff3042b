/*
 * Holds one libzip archive pointer, which stays set until a close succeeds; whatever is still open
 * at destruction is discarded.
 */
#include "platform/archive/ZipHandle.h"

#include <QFile>

namespace archive {

ZipHandle::~ZipHandle()
{
    if (m_zip)
        zip_discard(m_zip);
}

int ZipHandle::open(const QString &path, int flags)
{
    int error = ZIP_ER_OK;
    m_zip = zip_open(QFile::encodeName(path).constData(), flags, &error);
    return m_zip ? ZIP_ER_OK : error;
}

bool ZipHandle::close()
{
    if (!m_zip)
        return false;
    if (zip_close(m_zip) == 0) {
        m_zip = nullptr;
        return true;
    }
    // A failed zip_close leaves the archive open, so m_zip stays set for errorText() and the
    // destructor.
    m_closeError = QString::fromUtf8(zip_strerror(m_zip));
    return false;
}

QString ZipHandle::errorText() const
{
    return m_zip ? QString::fromUtf8(zip_strerror(m_zip)) : m_closeError;
}

} // namespace archive
