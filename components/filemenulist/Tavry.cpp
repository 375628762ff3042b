#include "components/filemenulist/FileMenuList.h"

#include "platform/com/Component.h"

namespace {

// The control is registered under its identity so that the registration tool can record the
// library; hosts place it on their forms and link it, so no free-standing object is made.
const com::ClassEntry kClasses[] = {
    {Tavry::kFileMenuListClsid, Tavry::kFileMenuListProgId, []() -> com::IUnknownLike * { return nullptr; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
