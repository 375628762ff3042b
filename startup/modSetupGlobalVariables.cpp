/*
 * Defines start-up variables that the header declares extern, so all source files share one copy;
 * flags and counters begin false or zero.
 */
#include "startup/modSetupGlobal.h"

namespace modSetupGlobal {

std::shared_ptr<clsActiveDetails> objActiveDetails;
QString strProcName;
qint16 intResponse = 0;
qint32 lngNewAcquisitionCount = 0;
bool blnOpenFromMenu = false;
bool blnChangingDatabase = false;

bool blnPost2008 = false;
bool blnNoTaper = false;
bool blnPost2008AcqPre1998 = false;
qint16 intAllBusiness = 0;
QString strAssetGeneral;
vb::Date dtDisposalDate;

} // namespace modSetupGlobal
