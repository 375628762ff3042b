#pragma once

#include "activestate/clsActiveDetails.h"
#include "platform/basic/RuntimeError.h"
#include "startup/modSetupGlobal.h"

// Returns the active-details object of the run. Raises error 91 when the set-up never made one (it
// was left by Abort), so that the command fails in its own handler.
inline clsActiveDetails &ActiveDetails()
{
    if (!modSetupGlobal::objActiveDetails)
        vb::RuntimeError::raise(91);
    return *modSetupGlobal::objActiveDetails;
}
