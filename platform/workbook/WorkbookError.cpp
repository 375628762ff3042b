/*
 * Throws a vb::RuntimeError carrying the given number and description, unchanged.
 */
#include "platform/workbook/WorkbookError.h"

namespace workbook {

void raiseWorkbookError(int number, const QString &description)
{
    throw vb::RuntimeError(number, description);
}

} // namespace workbook
