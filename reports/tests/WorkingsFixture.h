#pragma once

#include "entry/tests/DialogsFixture.h"

namespace pelmartest {

/**
 * Acquisition windows typed in as a user types them, for the workings windows their buttons and links
 * open: dates (the date box's lower bound opened for a disposal before it), amounts, and stored periods,
 * items and claims.
 *
 *     frmAcq &w = typeIn({"05/04/2003", "05/04/2008", "500000", "2000000"});
 *     withDialog<frmTaperCalc>(w.cmdCalcTaper, [](frmTaperCalc &d) { click(d.cmdOk); });
 */
class WorkingsTest : public DialogsTest {
protected:
    struct Entry {
        const char *acquired;
        const char *disposed;
        const char *cost;
        const char *proceeds;
        const char *value1982 = "";
        const char *losses = "";
        const char *disposalCosts = "";
    };

    // Opens the window of acquisition 1 and types the entry into it.
    frmAcq &typeIn(const Entry &entry);
    // A claims row for acquisition 1 claiming retirement relief on the business percentage given.
    void storeRetirementClaim(int businessPercent);
};

} // namespace pelmartest
