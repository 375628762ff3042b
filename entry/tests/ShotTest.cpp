/*
 * Drives two acquisition windows and their asset status, enhancement and claims dialogs with
 * stored and typed data, and writes a picture of each stage as a PNG under /tmp/shots/. It makes
 * no assertions about figures: the output is the pictures. Rows are stored first, the window is
 * opened and filled, then each dialog is worked and closed inside its callback.
 */
#include "entry/tests/DialogsFixture.h"
#include "entry/frmAssetStatus.h"
#include "entry/frmEnhancement.h"
#include "entry/frmClaims.h"
#include <QPixmap>
#include <QTest>
using namespace pelmartest;
class Shot : public DialogsTest {};
// Pending events run first so that the grab shows the latest state. The folder must exist already,
// since QPixmap::save does not create it.
static void save(ui::Form &f, const char *name) { QCoreApplication::processEvents(); f.window()->grab().save(QString("/tmp/shots/") + name + ".png"); }
TEST_F(Shot, All) {
  storePeriod(1, 1, false, "01/01/2000", "31/12/2002");
  storePeriod(1, 2, true, "01/01/2003", "31/12/2005");
  storePeriod(1, 3, false, "01/01/2006", "31/03/2008");
  storeItem(1, "01/01/2001", 1500);
  storeItem(1, "01/06/2004", 12345.5);
  frmAcq &w = dated(1, "01/01/2000", "31/03/2008");
  enter(w.txtAcqCost, "50000"); enter(w.txtProceeds, "250000");
  save(w, "acq");
  withDialog<class frmAssetStatus>(w.cmdAssetStatus, [&](class frmAssetStatus &d) {
    save(d, "status1");
    click(d.cmdAdd[1]);
    clickCell(d.flxStatus, 2, 1);
    hover(d.lblBNB[0]);
    save(d, "status2");
    d.cmdCancel.setValue(true);
  });
  withDialog<class frmEnhancement>(w.cmdEnhancementExp[0], [&](class frmEnhancement &d) {
    // Adds items dated 01/01/2003 to 01/06/2003; the fixed 0 before the digit limits this pattern
    // to months 1 to 9.
    for (int i = 0; i < 6; ++i) { type(d.dtxEnhance, QString("01/0%1/2003").arg(i+1)); type(d.txtEnhance, "1000"); click(d.cmdAdd); }
    QCoreApplication::processEvents();
    d.flxEnhance.setTopRow(8);
    type(d.dtxEnhance, "01/09/2005");
    save(d, "enh");
    d.dtxEnhance.setText(""); d.cmdCancel.setValue(true);
  });
  withDialog<class frmClaims>(w.cmdClaims, [&](class frmClaims &d) {
    click(d.chkS165); click(d.chkRetRelief);
    save(d, "claims1");
    d.cmdOK.setValue(true);
  });
  frmAcq &w2 = dated(2, "01/01/2005", "01/05/2012");
  storePeriod(2, 1, true, "01/01/2005", "01/05/2012");
  w2.DoActivation();
  enter(w2.txtAcqCost, "100000"); enter(w2.txtProceeds, "900000");
  withDialog<class frmClaims>(w2.cmdClaims, [&](class frmClaims &d) {
    click(d.chkEntre); type(d.txtPrevReli, "9500000"); click(d.chks152);
    save(d, "claims2");
    d.cmdOK.setValue(true);
  });
}
