// The acquisition window and its dialogs as a user sees them: every caption shows whole in its
// control, and the period controls of the asset status dialog stay level with the grid rows.
// With PELMAR_PICTURES set to a folder, each form is also saved there as a picture to look at.
#include "entry/tests/DialogsFixture.h"

#include "entry/frmAssetStatus.h"
#include "entry/frmClaims.h"
#include "entry/frmEnhancement.h"
#include "platform/ui/Screen.h"
#include "tests/support/CaptionFit.h"

#include <QTableWidget>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

using AssetStatusDialog = class frmAssetStatus;
using EnhancementDialog = class frmEnhancement;
using ClaimsDialog = class frmClaims;

class EntryFormsLayoutTest : public DialogsTest {};

TEST_F(EntryFormsLayoutTest, EveryCaptionOfTheWindowAndItsDialogsShowsWhole)
{
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    savePicture(w, "acquisition");
    EXPECT_EQ(captionsCutOff(w), QStringList());
    withDialog<AssetStatusDialog>(w.cmdAssetStatus, [&](AssetStatusDialog &d) {
        savePicture(d, "asset-status");
        EXPECT_EQ(captionsCutOff(d), QStringList());
        click(d.cmdOK);
    });
    withDialog<EnhancementDialog>(w.cmdEnhancementExp[0], [&](EnhancementDialog &d) {
        savePicture(d, "enhancement");
        EXPECT_EQ(captionsCutOff(d), QStringList());
        click(d.cmdCancel);
    });
    withDialog<ClaimsDialog>(w.cmdClaims, [&](ClaimsDialog &d) {
        savePicture(d, "claims");
        EXPECT_EQ(captionsCutOff(d), QStringList());
        click(d.cmdOK);
    });
}

TEST_F(EntryFormsLayoutTest, PeriodControlsStayLevelWithTheirGridRowsAndInsideTheDialog)
{
    // Eleven periods, the most the dialog takes: a year each, the last year in two halves.
    for (int year = 2000; year <= 2008; ++year)
        storePeriod(1, year - 1999, year % 2 == 0, QStringLiteral("01/01/%1").arg(year).toLatin1().constData(),
                    QStringLiteral("31/12/%1").arg(year).toLatin1().constData());
    storePeriod(1, 10, true, "01/01/2009", "30/06/2009");
    storePeriod(1, 11, false, "01/07/2009", "31/12/2009");
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    withDialog<AssetStatusDialog>(w.cmdAssetStatus, [&](AssetStatusDialog &d) {
        ASSERT_EQ(d.flxStatus.Rows(), 12);
        ui::DoEvents();
        savePicture(d, "asset-status-eleven");
        auto *table = qobject_cast<QTableWidget *>(d.flxStatus.widget());
        ASSERT_NE(table, nullptr);
        QWidget *client = d.containerWidget();
        for (int period = 0; period < 11; ++period) {
            SCOPED_TRACE(period);
            const QRect cell = table->visualRect(table->model()->index(period, 0));
            const int rowTop = table->viewport()->mapTo(client, cell.topLeft()).y();
            const int rowBottom = table->viewport()->mapTo(client, cell.bottomLeft()).y();
            for (ui::Control *control : {static_cast<ui::Control *>(&d.lblBNB[period]), static_cast<ui::Control *>(&d.cmdAdd[period])}) {
                const QRect placed = control->widget()->geometry();
                EXPECT_GE(placed.top(), rowTop - 1) << control->Name().toStdString();
                EXPECT_LE(placed.bottom(), rowBottom + 1) << control->Name().toStdString();
            }
        }
        // Everything the dialog draws lies inside it.
        for (ui::Control *control : {static_cast<ui::Control *>(&d.Shape1), static_cast<ui::Control *>(&d.flxStatus),
                                     static_cast<ui::Control *>(&d.cmdCancel), static_cast<ui::Control *>(&d.cmdMerge[10])}) {
            const QRect placed = control->widget()->geometry();
            EXPECT_LE(placed.right(), client->width() - 1) << control->Name().toStdString();
            EXPECT_LE(placed.bottom(), client->height() - 1) << control->Name().toStdString();
        }
        click(d.cmdCancel);
    });
}

} // namespace
