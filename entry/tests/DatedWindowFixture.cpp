/*
 * Extends the acquisition window fixture with windows that have a status and both dates entered,
 * and optionally with the program's main window around them. A test that wants the main window
 * calls showMainWindow() before dated(), since only windows opened afterwards live in it. That
 * call also sets the flag by which the destructor decides whether it must close the windows
 * itself.
 */
#include "entry/tests/DatedWindowFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "platform/basic/Format.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ModalHook.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace pelmartest {

DatedWindowTest::~DatedWindowTest()
{
    // Without the main window, the base destructor, which runs next, does all the closing.
    if (!m_mainWindow)
        return;
    // The windows go before the main window that holds them.
    modSetupGlobal::blnChangingDatabase = true;
    // Empties the list, so the same loop in the base destructor finds nothing left to close. That
    // destructor also sets blnChangingDatabase back to false.
    while (!modSetupGlobal::objActiveDetails->colAcq.isEmpty()) {
        const std::shared_ptr<frmAcq> window = modSetupGlobal::objActiveDetails->colAcq.first().second;
        if (!window->Loaded() || !window->Unload())
            modSetupGlobal::objActiveDetails->colAcq.removeFirst();
    }
    QCoreApplication::processEvents();
    ui::ModalHook::clear();
    ui::FormRegistry::resetAll();
}

frmAcq &DatedWindowTest::dated(qint32 id, int status, const char *acquired, const char *disposed)
{
    frmAcq &w = open(id);
    // As the main window's timer marks it right after loading.
    w.blnLoaded = true;
    // The status is chosen before the dates, so the events of both date boxes already see it; a
    // negative index leaves the status as the window loaded it.
    if (status >= 0)
        w.cmbStatus.setListIndex(status);
    enter(w.dtxAcquisition, QLatin1String(acquired));
    enter(w.dtxDisposal, QLatin1String(disposed));
    return w;
}

void DatedWindowTest::retype(prjDateTB::DateText &box, const QString &text)
{
    box.SetFocus();
    QLineEdit *edit = box.widget()->findChild<QLineEdit *>();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    leave(static_cast<frmAcq &>(box.Parent()));
}

void DatedWindowTest::showMainWindow()
{
    // The hook has to be in place before Show(), because the open dialog comes up during that
    // call. It takes the form it is given to be frmOpen without checking, so it is cleared
    // straight afterwards, before other dialogs can reach it.
    ui::ModalHook::set([](ui::Form &form) { static_cast<class frmOpen &>(form).cmdCancel.setValue(true); });
    frmMDI().Show();
    ui::ModalHook::clear();
    m_mainWindow = true;
}

QStringList DatedWindowTest::periods(const frmAcq &w)
{
    QStringList shown;
    for (const auto &period : w.AssetStatuses()->assets())
        shown << (period->Business() ? QStringLiteral("B ") : QStringLiteral("N ")) +
                     vb::Format(period->DateMin(), QStringLiteral("dd/mm/yyyy")) + QLatin1Char('-') +
                     vb::Format(period->DateMax(), QStringLiteral("dd/mm/yyyy"));
    return shown;
}

} // namespace pelmartest
