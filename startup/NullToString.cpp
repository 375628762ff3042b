/*
 * Maps a Null variant to an empty string before vb::CStr sees it; other values take that
 * conversion.
 */
#include "platform/basic/Conversions.h"
#include "startup/modSetupGlobal.h"

namespace modSetupGlobal {

QString NullToString(const vb::Variant &value)
{
    return value.isNull() ? QString() : vb::CStr(value);
}

} // namespace modSetupGlobal
