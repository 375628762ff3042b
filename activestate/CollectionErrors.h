#pragma once

#include "platform/basic/RuntimeError.h"

// The runtime errors of the active-details object's window collection and window references.
namespace CollectionErrors {

// A key that the collection already holds.
constexpr int ErrKeyTaken = 457;
// An object reference that is not set (no active window).
constexpr int ErrObjectNotSet = 91;

[[noreturn]] inline void raiseKeyTaken()
{
    throw vb::RuntimeError(ErrKeyTaken, QStringLiteral("This key is already associated with an element of this collection"));
}

[[noreturn]] inline void raiseObjectNotSet()
{
    throw vb::RuntimeError(ErrObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
}

} // namespace CollectionErrors
