#include "components/datetext/DateText.h"

#include "platform/com/Component.h"

namespace {

// The date box is registered under its identity so that the registration tool can record the
// library; hosts place the box on their forms and link it, so no free-standing object is made.
const com::ClassEntry kClasses[] = {
    {prjDateTB::kDateTextClsid, prjDateTB::kDateTextProgId, []() -> com::IUnknownLike * { return nullptr; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
