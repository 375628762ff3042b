/*
 * Turns a file error number into a thrown vb::RuntimeError, giving the text itself for 57, 58 and
 * 70 and leaving other numbers to RuntimeError::raise().
 */
#include "platform/files/FileErrors.h"

namespace files {

void raiseFileError(int number)
{
    switch (number) {
    case ErrDeviceIO: throw vb::RuntimeError(number, QStringLiteral("Device I/O error"));
    case ErrFileAlreadyExists: throw vb::RuntimeError(number, QStringLiteral("File already exists"));
    case ErrPermissionDenied: throw vb::RuntimeError(number, QStringLiteral("Permission denied"));
    default: vb::RuntimeError::raise(number);
    }
}

} // namespace files
