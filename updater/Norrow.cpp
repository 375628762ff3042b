/*
 * Registers clsUpdCheck under its class ID and ProgID, with a factory creating instances.
 */
#include "updater/clsUpdCheck.h"

namespace {

const com::ClassEntry kClasses[] = {
    {Norrow::kClsUpdCheckClsid, Norrow::kClsUpdCheckProgId, []() -> com::IUnknownLike * { return new clsUpdCheck; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
