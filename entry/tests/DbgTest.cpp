/*
 * Prints the typed dates and whether cmdAssetStatus is enabled, first after a hover and again
 * after EnableControlsAsDatesSet(); it asserts nothing.
 */
#include "entry/tests/DialogsFixture.h"
#include <QDebug>
using namespace pelmartest;
class Dbg : public DialogsTest {};
TEST_F(Dbg, X) {
  frmAcq &w = open(1);
  enter(w.dtxAcquisition, "01/01/2000");
  enter(w.dtxDisposal, "31/12/2009");
  qDebug() << w.dtxAcquisition.Text() << w.dtxDisposal.Text() << bool(w.frDataEntry.MouseMove);
  hover(w.frDataEntry);
  qDebug() << w.cmdAssetStatus.Enabled();
  w.EnableControlsAsDatesSet();
  qDebug() << w.cmdAssetStatus.Enabled();
}
