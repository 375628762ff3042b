#include "startup/modSetupGlobal.h"

namespace modSetupGlobal {

int Main()
{
    return 0;
}

} // namespace modSetupGlobal
