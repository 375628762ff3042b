#include "startup/modSetupGlobal.h"

#include "platform/com/ComponentRegistry.h"
#include "updater/INorrow.h"

namespace modSetupGlobal {

namespace {

// One instance serves the whole run: the start-up check and the options dialog share it, and it
// keeps the database path and password the start-up check gave it.
std::unique_ptr<Norrow::_clsUpdCheck> &instance()
{
    static std::unique_ptr<Norrow::_clsUpdCheck> updCheck;
    return updCheck;
}

} // namespace

Norrow::_clsUpdCheck &UpdateChecker()
{
    if (!instance())
        instance() = com::createObjectAs<Norrow::_clsUpdCheck>(QLatin1String(Norrow::kClsUpdCheckClsid));
    return *instance();
}

void ReleaseUpdateChecker()
{
    instance().reset();
}

} // namespace modSetupGlobal
