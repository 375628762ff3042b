/*
 * Throws the exception in flight once more to learn its type, then maps it to error 462 for a lost
 * office or 1004 for other UNO failures. It must be called from inside a catch block, since a bare
 * throw with no active exception ends the program.
 */
#include "platform/workbook/detail/UnoCall.h"

#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

namespace workbook::detail {

// DisposedException derives from RuntimeException and that from Exception, so the handlers must go
// from narrow to general.
void rethrowAsWorkbookError(const QString &what)
{
    try {
        throw;
    } catch (const vb::RuntimeError &) {
        throw;
    } catch (const css::lang::DisposedException &e) {
        raiseWorkbookError(ErrOfficeGone, what + QStringLiteral(": the office is no longer running"));
    } catch (const css::uno::RuntimeException &e) {
        // A broken pipe shows as a plain runtime exception of the bridge.
        const QString message = toQ(e.Message);
        if (message.contains(QStringLiteral("Binary URP bridge")) || message.contains(QStringLiteral("disposed"))
            || message.contains(QStringLiteral("pipe")))
            raiseWorkbookError(ErrOfficeGone, what + QStringLiteral(": the office is no longer running"));
        raiseWorkbookError(ErrObjectDefined, what + QStringLiteral(": ") + message);
    } catch (const css::uno::Exception &e) {
        raiseWorkbookError(ErrObjectDefined, what + QStringLiteral(": ") + toQ(e.Message));
    }
}

} // namespace workbook::detail
