// One run of the program the way a user goes through it, from Main to the end: a fresh installation
// set up, a new acquisition typed with its periods, an enhancement item and a claim, saved, closed and
// opened again, replicated, searched for its best disposal date, backed up, changed, restored, and the
// program closed with its backup question answered. Every prompt and modal window is scripted.
#include "tests/journey/AcquisitionSteps.h"

#include "activestate/clsActiveDetails.h"
#include "backup/IVaultry.h"
#include "backup/frmBackupRestore.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/settings/UserLocale.h"
#include "platform/ui/Form.h"
#include "platform/ui/MsgBoxConstants.h"
#include "reports/frmOptimise.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "shell/frmSplash.h"
#include "startup/modSetupGlobal.h"

#include <QRegularExpression>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;
using pelmartest::TextMatcher;
using namespace pelmartest::steps;

namespace {

const QString kSaveName = QStringLiteral("Journey shares");
const TextMatcher kBackupDate =
    TextMatcher::matches(QRegularExpression(QStringLiteral("^The backup was taken on .*\r\nOK to restore from this file \\?$")));

// The entry boxes that hold what the user typed, as the window shows them.
QStringList entries(frmAcq &w)
{
    return {w.dtxAcquisition.Text(), w.txtAcqCost.Text(), w.dtxDisposal.Text(), w.txtProceeds.Text(), w.txtDescription.Text(),
            w.cmbClientName.Text(), w.cmbClientRef.Text()};
}

class WholeJourneyTest : public pelmartest::ShellTest {
protected:
    WholeJourneyTest()
    {
        useRealBackupComponent();
        // The timer's annual exemption question comes when the clock says, between any two keys on a
        // loaded machine; the main window's own tests cover it.
        store(QStringLiteral("AutoAnnual"), QStringLiteral("False"));
    }

    // Opens the saved acquisition from the open dialog.
    void openSaved()
    {
        modals.expect(QStringLiteral("frmOpen"), [](ui::Form &f) {
            auto &open = static_cast<class frmOpen &>(f);
            bool found = false;
            for (int i = 1; i <= open.lvwOpen.ListItemCount() && !found; ++i) {
                if (open.lvwOpen.ListItems(i).Text() == kSaveName) {
                    open.lvwOpen.ListItems(i).setSelected(true);
                    found = true;
                }
            }
            EXPECT_TRUE(found) << "the open dialog does not list the saved acquisition";
            open.cmdOK.setValue(true);
        });
        frmMDI().tlbTop.Buttons(QStringLiteral("Open")).click();
        settle();
    }

    // Closes every acquisition window; one with unsaved changes is closed without saving them.
    void closeAll()
    {
        while (!objActiveDetails->colAcq.isEmpty()) {
            frmAcq &w = activeWindow();
            const bool saved = w.HasAcquisitionDataBeenSaved() && !w.objAcq->blnClaimsChanged
                               && !w.objAcq->blnAssetsChanged && !w.objAcq->blnExpenditureChanged;
            if (!saved)
                env.answers().expect(TextMatcher::any(), ui::vbNo);
            ASSERT_TRUE(w.Unload());
            settle();
        }
    }

    void journey()
    {
        frmMDI().tlbTop.Buttons(QStringLiteral("New")).click();
        ASSERT_EQ(objActiveDetails->colAcq.size(), 1);
        typeNewAcquisition(modals);
        env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), kSaveName);
        frmMDI().tlbTop.Buttons(QStringLiteral("Save")).click();
        settle();
        const QStringList saved = figures(activeWindow());
        const QStringList typed = entries(activeWindow());
        EXPECT_TRUE(saved.contains(QStringLiteral("Mixed")));
        EXPECT_TRUE(saved.contains(QStringLiteral("£36,360")));

        closeAll();
        openSaved();
        ASSERT_EQ(objActiveDetails->colAcq.size(), 1);
        EXPECT_EQ(activeWindow().Caption(), kSaveName);
        EXPECT_EQ(figures(activeWindow()), saved);
        EXPECT_EQ(entries(activeWindow()), typed);

        frmMDI().mnuReplicate.trigger();
        settle();
        ASSERT_EQ(objActiveDetails->colAcq.size(), 2);
        EXPECT_NE(activeWindow().Caption(), kSaveName);
        EXPECT_EQ(entries(activeWindow()), typed);
        EXPECT_EQ(figures(activeWindow()), saved);
        closeAll();

        openSaved();
        modals.expect(QStringLiteral("frmOptimise"), [](ui::Form &f) { static_cast<class frmOptimise &>(f).cmdOK.setValue(true); });
        frmMDI().mnuOptimise.trigger();
        settle();
        EXPECT_TRUE(activeWindow().Caption().endsWith(QStringLiteral("[Optimal Scenario]")))
            << activeWindow().Caption().toStdString();
        closeAll();

        env.answers().expect(QStringLiteral("Backup successful."), ui::vbOK);
        modals.expect(QStringLiteral("frmBackupRestore"),
                      [](ui::Form &f) { static_cast<class frmBackupRestore &>(f).cmdRunOption.setValue(true); });
        frmMDI().mnuBackup.trigger();
        settle();

        openSaved();
        changeAcquisition(modals);
        frmMDI().tlbTop.Buttons(QStringLiteral("Save")).click();
        settle();
        EXPECT_NE(figures(activeWindow()), saved);
        closeAll();

        env.answers().expect(kBackupDate, ui::vbOK);
        env.answers().expect(QStringLiteral("Pelmar.mdb File successfully restored."), ui::vbOK);
        modals.expect(QStringLiteral("frmBackupRestore"), [](ui::Form &f) {
            auto &d = static_cast<class frmBackupRestore &>(f);
            EXPECT_TRUE(d.optRestore.Value());
            d.cmdRunOption.setValue(true);
        });
        frmMDI().mnuRestore.trigger();
        settle();
        openSaved();
        EXPECT_EQ(figures(activeWindow()), saved) << "the restore did not bring the backup's figures back";
        EXPECT_EQ(entries(activeWindow()), typed);
        closeAll();
    }
};

TEST_F(WholeJourneyTest, FromAFreshInstallationThroughEveryCommandToACleanShutDown)
{
    settings::UserLocale::set(QLocale(QStringLiteral("en_GB")));
    std::function<void()> clickWhenSetUp = [&] {
        if (!frmSplash().SetupFinished()) {
            QTimer::singleShot(0, clickWhenSetUp);
            return;
        }
        frmSplash().picSplash.Click();
    };
    QTimer::singleShot(0, clickWhenSetUp);
    modals.expect(QStringLiteral("frmOpen"), [&](ui::Form &f) {
        static_cast<class frmOpen &>(f).cmdCancel.setValue(true);
        QTimer::singleShot(0, [&] {
            journey();
            // However the journey went, the user closes the program and declines the backup.
            env.answers().expect(QStringLiteral("Do you wish to take a Backup now?"), ui::vbNo);
            frmMDI().mnuExit.trigger();
        });
    });
    EXPECT_EQ(modSetupGlobal::Main(), 0);
    EXPECT_EQ(objActiveDetails, nullptr);
    EXPECT_EQ(modals.pending(), 0);
}

} // namespace
