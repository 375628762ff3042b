#include "platform/workbook/detail/UnoBootstrap.h"

#include "platform/workbook/detail/UnoCall.h"

#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <mutex>

namespace workbook::detail {

css::uno::Reference<css::uno::XComponentContext> localContext()
{
    static std::once_flag once;
    static css::uno::Reference<css::uno::XComponentContext> context;
    std::call_once(once, [] {
        const OUString program("file://" PELMAR_OFFICE_PROGRAM_DIR);
        // The office's API types live apart from the base types; the bridge needs both.
        rtl::Bootstrap::set(OUString("URE_MORE_TYPES"), program + "/types/offapi.rdb");
        context = cppu::defaultBootstrap_InitialComponentContext(program + "/unorc");
    });
    return context;
}

} // namespace workbook::detail
