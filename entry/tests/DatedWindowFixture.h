#pragma once

#include "entry/tests/AcquisitionWindowFixture.h"

#include <QStringList>

namespace pelmartest {

// The list indexes of the taxpayer statuses.
inline constexpr int kIndividual = 0;
inline constexpr int kTrust = 1;

/**
 * Acquisition windows worked through their date boxes, optionally inside the program's own main
 * window (so that the window's save commands and the main window's save can be watched).
 *
 *     frmAcq &w = dated(1, kIndividual, "01/01/2000", "31/12/2009");
 *     retype(w.dtxDisposal, "30/06/2004");
 *     EXPECT_EQ(periods(w), QStringList{"B 01/01/2000-30/06/2004"});
 */
class DatedWindowTest : public AcquisitionWindowTest {
protected:
    ~DatedWindowTest() override;

    // Opens the window, marks it loaded, chooses the taxpayer status (its list index; -1 for none)
    // and types both dates.
    frmAcq &dated(qint32 id, int status, const char *acquired, const char *disposed);
    // Selects the date in the box (Ctrl+A), deletes it, types the new one key by key and leaves the box.
    void retype(prjDateTB::DateText &box, const QString &text);
    using AcquisitionWindowTest::retype;
    // Shows the program's main window, its open dialog cancelled; windows opened afterwards live in it.
    void showMainWindow();

    // The window's asset status periods as "B dd/mm/yyyy-dd/mm/yyyy" (N for non-business), in order.
    static QStringList periods(const frmAcq &w);

private:
    bool m_mainWindow = false;
};

} // namespace pelmartest
