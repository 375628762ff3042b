#pragma once

#include <QString>

namespace archive {

/**
 * Result codes of the backup operations: 0 is success. Callers test 1532 (a file could not be
 * opened) and 1541 (no catalogue), and show the text of any other code.
 */
enum ResultCode : int {
    Success = 0,
    UnexpectedError = 1500,
    NothingSelected = 1501,
    JobNameMissing = 1502,
    ArchiveNotWritten = 1510,
    ArchiveDamaged = 1511,
    ArchiveNotFound = 1512,
    UnsafeEntry = 1513,
    NoMatchingFile = 1514,
    Cancelled = 1515,
    MediaNotWritable = 1516,
    FileRejected = 1517,
    NoRestoreFolder = 1518,
    EntryTooLarge = 1519,
    FileAccessDenied = 1532,
    NoCatalogue = 1541,
    CatalogueNotWritten = 1542,
};

// Returns the text of a result code, such as "No catalog files were found." for 1541; an unknown
// code gives "Unknown result code <n>.".
QString resultText(int code);

} // namespace archive
