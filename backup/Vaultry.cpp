/*
 * Registers clsMain under its two ids; each creation makes a new object.
 */
#include "backup/clsMain.h"

namespace {

const com::ClassEntry kClasses[] = {
    {Vaultry::kClsMainClsid, Vaultry::kClsMainProgId, []() -> com::IUnknownLike * { return new clsMain; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
