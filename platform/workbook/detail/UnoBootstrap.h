#pragma once

#include <com/sun/star/uno/XComponentContext.hpp>

namespace workbook::detail {

// The process's own UNO context, made once, knowing the office's types so that calls can be
// bridged to the office.
css::uno::Reference<css::uno::XComponentContext> localContext();

} // namespace workbook::detail
