/*
 * Turns a result code into a fixed English sentence that can be shown to the user, with a fallback
 * that carries the number itself, so the text is never empty.
 */
#include "platform/archive/ResultCode.h"

namespace archive {

// Takes a plain int because the operations return one. The switch is therefore not over the enum,
// and a compiler does not warn about a missing case: a new ResultCode needs its line here, or
// users see it as unknown.
QString resultText(int code)
{
    switch (code) {
    case Success: return QStringLiteral("The operation completed successfully.");
    case UnexpectedError: return QStringLiteral("An unexpected error occurred.");
    case NothingSelected: return QStringLiteral("No file matches the file selection.");
    case JobNameMissing: return QStringLiteral("The job has no name.");
    case ArchiveNotWritten: return QStringLiteral("The backup archive could not be written.");
    case ArchiveDamaged: return QStringLiteral("The backup archive is damaged or is not a backup archive.");
    case ArchiveNotFound: return QStringLiteral("The backup archive could not be found.");
    case UnsafeEntry:
        return QStringLiteral("The backup archive names a file outside the restore folder; nothing was restored.");
    case NoMatchingFile: return QStringLiteral("The backup holds no file that matches the file selection.");
    case Cancelled: return QStringLiteral("The operation was cancelled.");
    case MediaNotWritable: return QStringLiteral("The destination media could not be written to.");
    case FileRejected: return QStringLiteral("The restored file failed its check and was not put in place.");
    case EntryTooLarge:
        return QStringLiteral("The backup archive holds more than a database of this installation can; nothing was restored.");
    case NoRestoreFolder: return QStringLiteral("No folder to restore into was given.");
    case FileAccessDenied: return QStringLiteral("A file could not be opened for reading or writing.");
    case NoCatalogue: return QStringLiteral("No catalog files were found.");
    case CatalogueNotWritten: return QStringLiteral("The backup catalog could not be written.");
    // Reached by a number outside the enum; 1503, for example, gives "Unknown result code 1503.".
    default: return QStringLiteral("Unknown result code %1.").arg(code);
    }
}

} // namespace archive
