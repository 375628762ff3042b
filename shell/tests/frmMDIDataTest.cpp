// The main window's Data menu: each entry shows its rate table in the one rate-table child window.
#include "shell/tests/ShellFixture.h"

#include "reports/frmShowDataMDI.h"
#include "shell/frmMDI.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

class frmMDIDataTest : public pelmartest::ShellTest {};

// The entries are chosen one after another without closing the viewer, so each has to replace what
// the one before it left there. Indexation comes first on purpose of the note: the second entry
// passes only if it empties the text that Indexation put into lblInfo.
TEST_F(frmMDIDataTest, EachEntryShowsItsTableInTheOneViewer)
{
    showMainWindow();
    class frmMDI &main = frmMDI();
    // Titles are compared whole. Their wording follows no single pattern ("disposal from 6 April
    // 2000 to" beside "disposal 6 April 2000 to"), so each is written out.
    const struct {
        ui::Menu *entry;
        const char *title;
    } entries[] = {
        {&main.mnuIndexation, "Indexation - Retail Prices Index"},
        {&main.mnutblTaperBdisp05042000acq050498,
         "Business asset taper relief - disposal before 6 April 2000, acquisition on or before 5 April 1998"},
        {&main.mnutblTaperBdisp05042000acqLatest,
         "Business asset taper relief - disposal before 6 April 2000, acquisition after 5 April 1998"},
        {&main.mnutblTaperBdisp05042002acq050498,
         "Business asset taper relief - disposal from 6 April 2000 to 5 April 2002 inclusive, acquisition on or before 5 "
         "April 1998"},
        {&main.mnutblTaperBdisp05042002acqLatest,
         "Business asset taper relief - disposal 6 April 2000 to 5 April 2002 inclusive, acquisition after 5 April 1998"},
        {&main.mnuDisposalPost5April2002, "Business asset taper relief - disposal on or after 6 April 2002"},
        {&main.mnuTaperNBAcq170398, "Non-business asset taper relief - acquisition before 18 March 1998"},
        {&main.mnuTaperNBacq050498, "Non-business asset taper relief - from 18 March 1998 to 5 April 1998 inclusive"},
        {&main.mnuTaperNBacqPost050498, "Non-business asset taper relief - acquisition after 5 April 1998"},
    };
    for (const auto &e : entries) {
        // Names the menu entry in a failure message, as the checks below are the same for all
        // nine.
        SCOPED_TRACE(e.entry->Name().toStdString());
        e.entry->trigger();
        EXPECT_TRUE(frmShowDataMDI().Visible());
        EXPECT_EQ(frmShowDataMDI().Caption(), QString::fromUtf8(e.title));
        // Only the index says where its figures come from.
        EXPECT_EQ(frmShowDataMDI().lblInfo.Caption(),
                  e.entry == &main.mnuIndexation
                      ? QStringLiteral("Data taken from Dorvane, which is available from Quorvex Software and contains "
                                       "RPI details to the current tax year")
                      : QString());
    }
    // One child window, re-used, inside the main window.
    auto *area = main.window()->findChild<QMdiArea *>();
    // Stops the test here if the area is missing, because the loop below dereferences it.
    ASSERT_NE(area, nullptr);
    // Counts only the child windows that hold the viewer, each comparison adding 0 or 1, so other
    // children would not disturb the result. Nine choices must still give 1.
    int viewers = 0;
    for (QMdiSubWindow *child : area->subWindowList())
        viewers += child->widget() == frmShowDataMDI().window();
    EXPECT_EQ(viewers, 1);
    EXPECT_EQ(main.mnuData.Caption(), QStringLiteral("&Data"));
    EXPECT_EQ(main.mnuTaperB.Caption(), QStringLiteral("Business"));
}

} // namespace
