#pragma once

#include "platform/workbook/WorkbookError.h"

#include <QString>
#include <rtl/ustring.hxx>

// The office headers of this release keep their string type in its namespace.
using rtl::OUString;

#include <exception>
#include <utility>

namespace workbook::detail {

inline OUString toOU(const QString &s)
{
    return OUString(reinterpret_cast<const sal_Unicode *>(s.utf16()), s.size());
}

inline QString toQ(const OUString &s)
{
    return QString(reinterpret_cast<const QChar *>(s.getStr()), s.getLength());
}

// Turns an exception that the bridge or the office raised into the layer's error; what is
// already a layer error passes unchanged. `what` names the operation for the description.
[[noreturn]] void rethrowAsWorkbookError(const QString &what);

// Runs one operation against the office, translating its failures (see rethrowAsWorkbookError).
template <class F> auto unoCall(const QString &what, F &&f) -> decltype(f())
{
    try {
        return std::forward<F>(f)();
    } catch (...) {
        rethrowAsWorkbookError(what);
    }
}

} // namespace workbook::detail
