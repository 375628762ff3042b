#pragma once

#include "platform/basic/RuntimeError.h"

namespace files {

// Error numbers of file operations beyond those the runtime names.
inline constexpr int ErrDeviceIO = 57;
inline constexpr int ErrFileAlreadyExists = 58;
inline constexpr int ErrPermissionDenied = 70;

// Throws the file error number with the runtime's description.
[[noreturn]] void raiseFileError(int number);

} // namespace files
