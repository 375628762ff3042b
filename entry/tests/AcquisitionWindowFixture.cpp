/*
 * Prepares the global state an acquisition window works with, opens windows in it and feeds them
 * real key events. The constructor updates the test's database, sets the shared flags and
 * publishes a new active-details object; the destructor closes the windows before it releases that
 * object. Rows that a window should find are stored with the store functions before open() is
 * called. The typing helpers work through keyboard focus, so a box's leaving events come only when
 * leave() moves the focus on.
 */
#include "entry/tests/AcquisitionWindowFixture.h"

#include "activestate/clsActiveDetails.h"
#include "platform/basic/Format.h"
#include "platform/db/Recordset.h"
#include "startup/modSetupGlobal.h"

#include <QLineEdit>
#include <QTest>

namespace pelmartest {

namespace {

// Builds a date literal for SQL text. Year-first order keeps day and month from being swapped:
// 30/06/2009 becomes #2009-06-30#.
QString jetDate(const char *text)
{
    return QStringLiteral("#") + vb::Format(date(text), QStringLiteral("yyyy-mm-dd")) + QStringLiteral("#");
}

} // namespace

AcquisitionWindowTest::AcquisitionWindowTest()
{
    // The database as every start leaves it.
    modSetupGlobal::UpdateDatabase(database());
    // These flags are global and outlive a test, so each fixture sets them afresh rather than
    // inheriting what the last test left.
    modSetupGlobal::blnPost2008 = false;
    modSetupGlobal::blnNoTaper = false;
    modSetupGlobal::blnPost2008AcqPre1998 = false;
    modSetupGlobal::intAllBusiness = 0;
    modSetupGlobal::blnChangingDatabase = false;
    modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
    modSetupGlobal::objActiveDetails->dbMain = database();
    modSetupGlobal::objActiveDetails->strDatabasePath = path();
    modSetupGlobal::objActiveDetails->strDatabasePassword = password();
    host.Show();
}

AcquisitionWindowTest::~AcquisitionWindowTest()
{
    // The flag is true only while the windows close; it is put back at the end for the next test.
    modSetupGlobal::blnChangingDatabase = true;
    while (!modSetupGlobal::objActiveDetails->colAcq.isEmpty()) {
        const std::shared_ptr<frmAcq> window = modSetupGlobal::objActiveDetails->colAcq.first().second;
        // The copied pointer keeps the window alive while its entry may be leaving the list. A
        // window that is not loaded, or that refuses to unload, has its entry removed here, so one
        // stubborn window cannot keep the loop going for ever.
        if (!window->Loaded() || !window->Unload())
            modSetupGlobal::objActiveDetails->colAcq.removeFirst();
    }
    // Events queued by the closing windows run now, while the active-details object still exists.
    QCoreApplication::processEvents();
    modSetupGlobal::objActiveDetails.reset();
    modSetupGlobal::blnChangingDatabase = false;
}

frmAcq &AcquisitionWindowTest::open(qint32 id)
{
    auto window = std::make_shared<frmAcq>();
    // The list shares ownership of the window, so the returned reference stays valid after the
    // local pointer goes, as long as the entry remains. The entry is also in place before the
    // window loads its ID.
    modSetupGlobal::objActiveDetails->colAcq.append({QString::number(id), window});
    window->ChildLoadID(id);
    modSetupGlobal::objActiveDetails->AcquisitionFocusChange(id);
    return *window;
}

// Leaves the focus in the box, so a test can look at the window while the entry is still
// unfinished; enter() adds the step of leaving.
void AcquisitionWindowTest::type(ui::TextBox &box, const QString &text)
{
    box.SetFocus();
    QTest::keyClicks(box.widget(), text);
}

void AcquisitionWindowTest::enter(ui::TextBox &box, const QString &text)
{
    type(box, text);
    // The cast is unchecked: the box must be one whose Parent() is a frmAcq.
    leave(static_cast<frmAcq &>(box.Parent()));
}

void AcquisitionWindowTest::retype(ui::TextBox &box, const QString &text)
{
    box.SetFocus();
    // Without clearing first, the keys would be added to the text already in the box.
    QTest::keyClick(box.widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box.widget(), Qt::Key_Delete);
    QTest::keyClicks(box.widget(), text);
    leave(static_cast<frmAcq &>(box.Parent()));
}

void AcquisitionWindowTest::enter(prjDateTB::DateText &box, const QString &text)
{
    box.SetFocus();
    // A date box is a compound control, and the keys have to go to the line edit inside it.
    QTest::keyClicks(box.widget()->findChild<QLineEdit *>(), text);
    leave(static_cast<frmAcq &>(box.Parent()));
}

// Replaces the rate shown but does not leave the box; a test that needs the leaving events calls
// leave() afterwards.
void AcquisitionWindowTest::typeRate(frmAcq &window, const QString &rate)
{
    window.cmbTaxRate.SetFocus();
    auto *edit = window.cmbTaxRate.widget()->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, rate);
}

void AcquisitionWindowTest::leave(frmAcq &window)
{
    // The description box serves as neutral ground. If it already has the focus, this moves
    // nothing and no box is left.
    window.txtDescription.SetFocus();
}

void AcquisitionWindowTest::storeItem(qint32 id, const char *when, double value)
{
    // Date and Value are bracketed because they are also reserved words in SQL.
    database().Execute(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (%1, %2, %3)")
                           .arg(id)
                           .arg(jetDate(when))
                           .arg(value));
}

void AcquisitionWindowTest::storePeriod(qint32 id, int chain, bool business, const char *from, const char *to)
{
    database().Execute(
        QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) VALUES (%1, %2, %3, %4, %5)")
            .arg(id)
            .arg(chain)
            .arg(jetDate(from), jetDate(to), business ? QStringLiteral("True") : QStringLiteral("False")));
}

// The two selection flags follow from the amounts. With a gain of 5000 and no s165 consideration,
// selEntRelief is True and EntreGainToUse 5000, while s165 is 0 and sels165 False.
void AcquisitionWindowTest::storeClaims(qint32 id, double entrepreneursGain, qint32 s165Consideration)
{
    database().Execute(
        QStringLiteral("INSERT INTO tblClaims (acqID, s165, sels165, s260, sels260, s152, sels152, selretrelief, retRelief, "
                       "retreliefindexedgain, HoldOverBProp, RollOverBProp, RetirementBProp, selEntRelief, "
                       "PreviousEntRelief, EntreGainToUse, EntreBalance) VALUES (%1, %2, %3, 0, False, 0, False, False, 0, 0, "
                       "100, 100, 100, %4, 0, %5, 0)")
            .arg(id)
            .arg(s165Consideration)
            .arg(s165Consideration ? QStringLiteral("True") : QStringLiteral("False"))
            .arg(entrepreneursGain > 0 ? QStringLiteral("True") : QStringLiteral("False"))
            .arg(entrepreneursGain));
}

// Counts by stepping to the end of the recordset, so an ID without rows gives 0. The table name
// goes into the SQL as it stands and the table needs an AcqID column.
int AcquisitionWindowTest::childRows(const QString &table, qint32 id)
{
    db::Recordset rs = database().OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE AcqID = %2").arg(table).arg(id));
    int rows = 0;
    while (!rs.EOF_()) {
        ++rows;
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}

QStringList AcquisitionWindowTest::entries(const ui::ComboBox &box)
{
    QStringList list;
    for (int i = 0; i < box.ListCount(); ++i)
        list << box.List(i);
    return list;
}

} // namespace pelmartest
