#pragma once

#include "platform/basic/RuntimeError.h"

namespace workbook {

// Error numbers that the layer raises as vb::RuntimeError, as the report code and its log expect them.
enum WorkbookErrorNumber : int {
    ErrObjectDefined = 1004,    // a missing name, a bad range, anything the office refused
    ErrSubscriptRange = 9,      // a sheet that the workbook does not have
    ErrCannotStartOffice = 429, // no office could be started or reached in time
    ErrOfficeGone = 462,        // the office ended while it was in use
};

// Throws the layer's error with its number and a description that names what failed.
[[noreturn]] void raiseWorkbookError(int number, const QString &description);

} // namespace workbook
