#pragma once

#include "engine/tests/TaperFixture.h"
#include "entry/frmAcq.h"
#include "platform/ui/MdiForm.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

// Shows a label's text in a failure message.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace pelmartest {

/**
 * Acquisition windows on a test's own delivered database, inside a main window of their own, with the
 * active-details object holding the database: a test opens a window for an ID and types into it.
 *
 *     frmAcq &w = open(1);
 *     enter(w.txtProceeds, "100000");
 *     EXPECT_EQ(w.lblNetProceeds[1].Caption(), "£100,000");
 */
class AcquisitionWindowTest : public DeliveredDatabaseTest {
protected:
    AcquisitionWindowTest();
    ~AcquisitionWindowTest() override;

    // Opens a window for the ID as the active-details object does, and activates it.
    frmAcq &open(qint32 id);
    // Gives the box the focus and types the text key by key.
    void type(ui::TextBox &box, const QString &text);
    // Types into the box and leaves it for the description box.
    void enter(ui::TextBox &box, const QString &text);
    // Selects what the box shows (Ctrl+A), deletes it, types the text and leaves the box.
    void retype(ui::TextBox &box, const QString &text);
    // Types a date into a date box key by key and leaves it for the description box.
    void enter(prjDateTB::DateText &box, const QString &text);
    // Types into the editable tax rate box.
    void typeRate(frmAcq &window, const QString &rate);
    // Moves the focus on to the description box.
    void leave(frmAcq &window);
    // The entries of a combo box's list, in order.
    static QStringList entries(const ui::ComboBox &box);

    // Rows stored before the window opens; dates are written dd/mm/yyyy.
    void storeItem(qint32 id, const char *when, double value);
    void storePeriod(qint32 id, int chain, bool business, const char *from, const char *to);
    // A claims row with entrepreneurs' relief on the gain given (0 for none) and s165 consideration.
    void storeClaims(qint32 id, double entrepreneursGain, qint32 s165Consideration = 0);
    // The number of rows of the ID in a child table.
    int childRows(const QString &table, qint32 id);

    ui::MdiForm host{QStringLiteral("frmMDI")};
};

} // namespace pelmartest
