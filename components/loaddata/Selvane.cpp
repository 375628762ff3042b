/*
 * Lists LoadData's ids and factory, through which the component registry creates pickers.
 */
#include "components/loaddata/LoadData.h"

namespace {

const com::ClassEntry kClasses[] = {
    {Selvane::kLoadDataClsid, Selvane::kLoadDataProgId, []() -> com::IUnknownLike * { return new Selvane::LoadData; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
