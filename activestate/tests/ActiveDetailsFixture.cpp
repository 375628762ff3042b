/*
 * Drives the shared objActiveDetails the way a user would and reads the outcome back from the
 * database. A usual test opens a window with newAcquisition, fills its boxes with fillIn and saves
 * it with saveNew, then checks the row through idOf, stored or rows. Tests that need an
 * acquisition already on file use storeAcquisition, which inserts the row by SQL and opens no
 * window.
 */
#include "activestate/tests/ActiveDetailsFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "startup/modSetupGlobal.h"

namespace pelmartest {

using modSetupGlobal::objActiveDetails;

namespace {

// Year first leaves no doubt between day and month: 5 April 1998 becomes #1998-04-05#.
QString jetDate(const char *text)
{
    return QStringLiteral("#") + vb::Format(date(text), QStringLiteral("yyyy-mm-dd")) + QStringLiteral("#");
}

} // namespace

ActiveDetailsTest::ActiveDetailsTest()
{
    // The counter is global and would otherwise carry over from one test to the next.
    modSetupGlobal::lngNewAcquisitionCount = 0;
    // The window's own connections open the file of "Database Path" (by default this one).
    settings::InstallationSettings(env.programFolder()).setDatabasePassword(password());
}

frmAcq &ActiveDetailsTest::active()
{
    frmAcq *window = objActiveDetails->ActiveAcquisition();
    // Throwing here ends the test with a clear message instead of a null dereference.
    if (!window)
        throw std::runtime_error("no active acquisition window");
    return *window;
}

frmAcq &ActiveDetailsTest::newAcquisition()
{
    objActiveDetails->NewAcquisition();
    return active();
}

void ActiveDetailsTest::fillIn(frmAcq &w, const Entry &entry)
{
    w.cmbClientName.setValue(QString::fromUtf8(entry.client));
    w.cmbClientRef.setValue(QString::fromUtf8(entry.reference));
    enter(w.dtxAcquisition, QString::fromLatin1(entry.acquired));
    enter(w.dtxDisposal, QString::fromLatin1(entry.disposed));
    enter(w.txtAcqCost, QString::fromLatin1(entry.cost));
    enter(w.txtProceeds, QString::fromLatin1(entry.proceeds));
    // The same rate that storeAcquisition writes, so typed and inserted acquisitions agree on it.
    typeRate(w, QStringLiteral("40"));
    leave(w);
    // One period covers the whole time from acquisition to disposal, using the dates typed above.
    setPeriods(*w.AssetStatuses(), {{false, entry.acquired, entry.disposed}});
    w.objAcq->blnAssetsChanged = true;
}

void ActiveDetailsTest::saveNew(const QString &proposed, const QString &name, bool saveAs)
{
    // The answer must be queued before SaveData, which asks for the name while it runs. Only one
    // is queued, so the name given has to be free.
    env.answers()
        .expectInput(QStringLiteral("Please enter an acquisition save name"), name)
        .title(QStringLiteral("Save Disposal"))
        .proposing(proposed);
    objActiveDetails->SaveData(true, saveAs);
}

void ActiveDetailsTest::storeAcquisition(qint32 id, const QString &saveName, const Entry &entry, qint32 clientID)
{
    // Cost and proceeds go into the statement as bare numbers, so an entry must write 1000 and not
    // 1,000, which would count as two values. The texts are bound as parameters.
    database().Execute(QStringLiteral("INSERT INTO tblAcquisition (ID, strSaveTitle, lngClientID, dtDate, dtDisposal, sngCost, "
                                      "sngDisposalValue, sngTaxRate, sngAnnualExemption, sngLoses, strDescription, dtBusinessQual) "
                                      "VALUES (%1, ?, %2, %3, %4, %5, %6, 40, 0, 0, ?, 0)")
                           .arg(id)
                           .arg(clientID)
                           .arg(jetDate(entry.acquired), jetDate(entry.disposed), QString::fromLatin1(entry.cost),
                                QString::fromLatin1(entry.proceeds)),
                       {saveName, QStringLiteral("Shares")});
}

vb::Variant ActiveDetailsTest::stored(qint32 id, const char *field)
{
    db::Recordset rs = database().OpenRecordset(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = %1").arg(id));
    // A missing row and a null field both give null, so a test that must tell them apart has to
    // check the row itself.
    const vb::Variant value = rs.EOF_() ? vb::Variant::null() : rs.Fields(QLatin1String(field)).Value();
    rs.Close();
    return value;
}

qint32 ActiveDetailsTest::idOf(const QString &saveName)
{
    db::Recordset rs = database().OpenRecordset(QStringLiteral("SELECT ID FROM tblAcquisition WHERE strSaveTitle = ?"), {saveName});
    // 0 means that no row has this save name.
    const qint32 id = rs.EOF_() ? 0 : vb::CLng(rs.Fields(0).Value());
    rs.Close();
    return id;
}

int ActiveDetailsTest::rows(const QString &sql)
{
    db::Recordset rs = database().OpenRecordset(sql);
    int count = 0;
    // The rows are walked one by one, because RecordCount need not be complete before the last row
    // has been reached.
    while (!rs.EOF_()) {
        ++count;
        rs.MoveNext();
    }
    rs.Close();
    return count;
}

bool ActiveDetailsTest::isOpen(qint32 id) const
{
    // The entries are keyed by the ID as text, so the number is converted before comparing.
    for (const auto &entry : objActiveDetails->colAcq)
        if (entry.first == QString::number(id))
            return true;
    return false;
}

} // namespace pelmartest
