/*
 * Ends the run by throwing, so local objects are destroyed on the way to the handler.
 */
#include "startup/ProgramEnd.h"

namespace modSetupGlobal {

void EndProgram(int status)
{
    throw ProgramEnd(status);
}

} // namespace modSetupGlobal
