#pragma once

#include <QString>
#include <zip.h>

namespace archive {

/** Owns an open libzip archive; discards it (no changes written) unless close() succeeded. */
class ZipHandle {
public:
    ZipHandle() = default;
    ~ZipHandle();
    ZipHandle(const ZipHandle &) = delete;
    ZipHandle &operator=(const ZipHandle &) = delete;

    // Opens path with libzip flags; returns the libzip error code (ZIP_ER_OK on success).
    int open(const QString &path, int flags);
    // Writes pending changes; returns false and keeps the error text when that fails.
    bool close();

    zip_t *get() const { return m_zip; }
    QString errorText() const;

private:
    zip_t *m_zip = nullptr;
    QString m_closeError;
};

} // namespace archive
