#include "startup/ProgramEnd.h"

namespace modSetupGlobal {

void EndProgram()
{
    throw ProgramEnd();
}

} // namespace modSetupGlobal
