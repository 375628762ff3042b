// The main road through the main window: a new acquisition typed, saved, closed, found again in the
// open dialog and reopened, with the staged save's progress and status on the main window.
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAssetStatuses.h"
#include "entry/frmAcq.h"
#include "entry/frmAssetStatus.h"
#include "platform/ui/Form.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "startup/modSetupGlobal.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;

namespace {

class AcquisitionFlowTest : public pelmartest::ShellTest {
protected:
    // Gives the box the focus and types the text key by key.
    template <class Box> static void type(Box &box, const QString &text)
    {
        box.SetFocus();
        QWidget *edit = box.widget()->template findChild<QLineEdit *>();
        QTest::keyClicks(edit ? edit : box.widget(), text);
    }

    // Types a new acquisition into the active window; its holding is one period, as the asset status
    // dialog proposes it.
    void typeNewAcquisition()
    {
        frmAcq &w = *objActiveDetails->ActiveAcquisition();
        w.cmbClientName.setText(QStringLiteral("Dora Lee"));
        w.cmbClientRef.setText(QStringLiteral("DL1"));
        type(w.dtxAcquisition, QStringLiteral("01/06/2004"));
        type(w.dtxDisposal, QStringLiteral("01/08/2012"));
        modals.expect(QStringLiteral("frmAssetStatus"),
                      [](ui::Form &f) { static_cast<class frmAssetStatus &>(f).cmdOK.setValue(true); });
        w.cmdAssetStatus.setValue(true);
        type(w.txtAcqCost, QStringLiteral("20000"));
        type(w.txtProceeds, QStringLiteral("65000"));
        type(w.txtDescription, QStringLiteral("Shares in Flow Ltd"));
    }
};

TEST_F(AcquisitionFlowTest, ANewAcquisitionIsSavedClosedFoundAndOpenedAgain)
{
    showMainWindow();
    frmMDI().tlbTop.Buttons(QStringLiteral("New")).click();
    ASSERT_EQ(objActiveDetails->colAcq.size(), 1);
    typeNewAcquisition();
    ASSERT_TRUE(frmMDI().mnuSave.Enabled());
    ASSERT_TRUE(frmMDI().tlbTop.Buttons(QStringLiteral("Save")).Enabled());

    // The stages of the save, as the status label and the progress bar show them.
    QStringList stages;
    const auto shown = frmMDI().lblStatus.Change;
    frmMDI().lblStatus.Change = [&] {
        stages << QStringLiteral("%1 %2").arg(frmMDI().lblStatus.Caption()).arg(frmMDI().pbStatus.Value());
        shown();
    };
    env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QStringLiteral("Flow shares"));
    frmMDI().tlbTop.Buttons(QStringLiteral("Save")).click();
    frmMDI().lblStatus.Change = shown;
    EXPECT_EQ(stages, (QStringList{"Saving claims data... 15", "Saving enhancement data... 30", "Saving asset status... 45",
                                   "Saving main data... 60", "Updating display... 90", " 100", "Ready 100"}));
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
    EXPECT_EQ(frmMDI().pbStatus.Value(), 0);
    EXPECT_TRUE(frmMDI().mnuReplicate.Enabled());
    EXPECT_EQ(frmMDI().mnuLast[0].Caption(), QStringLiteral("&1 Flow shares"));
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition WHERE strSaveTitle = 'Flow shares'")), 1);

    // Closed, it asks nothing: it has been saved.
    ASSERT_TRUE(objActiveDetails->ActiveAcquisition()->Unload());
    QCoreApplication::processEvents();
    EXPECT_TRUE(objActiveDetails->colAcq.isEmpty());

    modals.expect(QStringLiteral("frmOpen"), [](ui::Form &f) {
        auto &open = static_cast<class frmOpen &>(f);
        ASSERT_GE(open.lvwOpen.ListItemCount(), 1);
        EXPECT_EQ(open.lvwOpen.ListItems(1).Text(), QStringLiteral("Flow shares"));
        EXPECT_EQ(open.lvwOpen.ListItems(1).SubItems(1), QStringLiteral("Dora Lee"));
        open.cmdOK.setValue(true);
    });
    frmMDI().tlbTop.Buttons(QStringLiteral("Open")).click();
    ASSERT_EQ(objActiveDetails->colAcq.size(), 1);
    frmAcq &again = *objActiveDetails->ActiveAcquisition();
    EXPECT_EQ(again.Caption(), QStringLiteral("Flow shares"));
    EXPECT_EQ(again.txtDescription.Text(), QStringLiteral("Shares in Flow Ltd"));
    EXPECT_EQ(again.dtxDisposal.Text(), QStringLiteral("01/08/2012"));
    EXPECT_EQ(again.cmbClientName.Text(), QStringLiteral("Dora Lee"));
    EXPECT_TRUE(again.HasAcquisitionDataBeenSaved());
}

TEST_F(AcquisitionFlowTest, ASecondSaveCommandDuringTheSaveIsDropped)
{
    showMainWindow();
    frmMDI().mnuNew.trigger();
    typeNewAcquisition();
    // While the save name is asked for the user presses Save again: no second save begins.
    pelmartest::ReentrantAnswerer reentry(env.answers(), QStringLiteral("Please enter an acquisition save name"),
                                          [] { frmMDI().mnuSave.trigger(); });
    env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), QStringLiteral("Only once"));
    frmMDI().mnuSave.trigger();
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition")), 1);
}

} // namespace
