#include "startup/modSetupGlobal.h"

#include "startup/modSettingsCheck.h"

namespace modSetupGlobal {

int Main()
{
    // Under any regional settings but British ones the program ends before any window exists.
    if (!modSettingsCheck::CheckRegionalSettings(true))
        return 0;
    return 0;
}

} // namespace modSetupGlobal
