#include "startup/modSetupGlobal.h"

#include "delivery/PelmarIndexes.h"
#include "engine/RateTables.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Interaction.h"
#include "startup/UpgradeChainRunner.h"
#include "startup/UpgradeSteps.h"

#include <QDate>

#include <functional>
#include <optional>

namespace modSetupGlobal {

namespace {

using namespace upgrade;
using Chain = UpgradeChainRunner;

const QStringList kTaperFields = {QStringLiteral("intYears"), QStringLiteral("sngGainRelieved")};

// "08 June 2001": February 1985 was delivered wrong once; it is set at every run.
void setFebruary1985(db::Database &dbMain)
{
    db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT Feb FROM tblIndexation WHERE Year = 1985"));
    rs.Edit();
    rs["Feb"].SetValue(91.94);
    rs.Update();
    rs.Close();
}

// "19 June 2001": the business taper tables of disposals to 05/04/2002 took new names, and the
// table of later disposals was made afresh.
void createNewerTaperTable(Chain &chain, db::Database &dbMain)
{
    chain.beginStep(QStringLiteral("19 June 2001"));
    chain.run([&] { dbMain.TableDefs(QStringLiteral("tblTaperBdisp05042002acqLatest")); });
    if (!chain.newerTaperTableMissing())
        return;
    chain.run([&] {
        dbMain.TableDefs(QStringLiteral("tblTaperBdispLatestacqLatest")).SetName(QStringLiteral("tblTaperBdisp05042002acqLatest"));
    });
    chain.run([&] {
        dbMain.TableDefs(QStringLiteral("tblTaperBdispLatestacq050498")).SetName(QStringLiteral("tblTaperBdisp05042002acq050498"));
    });
    chain.run([&] {
        db::TableDef td = dbMain.CreateTableDef(QStringLiteral("tblTaperBdispLatestacqLatest"));
        td.Fields().Append(td.CreateField(QStringLiteral("intYears"), db::dbInteger));
        td.Fields().Append(td.CreateField(QStringLiteral("sngGainRelieved"), db::dbSingle));
        dbMain.TableDefs().Append(td);
    });
    db::Recordset rs;
    open(chain, dbMain, rs, QStringLiteral("SELECT * FROM tblTaperBdispLatestacqLatest"));
    chain.run([&] { addRow(rs, kTaperFields, {whole(1), whole(50)}); });
    chain.run([&] { addRow(rs, kTaperFields, {whole(5000), whole(75)}); });
}

void setFirstYearsTo5000(Chain &chain, db::Database &dbMain, const QString &table)
{
    db::Recordset rs;
    open(chain, dbMain, rs, QStringLiteral("SELECT intYears FROM %1 WHERE intYears >= 1000").arg(table));
    chain.run([&] {
        if (!rs.EOF_())
            setFields(rs, {QStringLiteral("intYears")}, {whole(5000)});
    });
}

// Rewrites tblTaperBdispLatestacqLatest by position into (1, 0), (2, 50), (5000, 75).
void rewriteLatestTaperRows(Chain &chain, db::Database &dbMain)
{
    static const std::vector<std::vector<vb::Variant>> rows = {
        {whole(1), whole(0)}, {whole(2), whole(50)}, {whole(5000), whole(75)}};
    db::Recordset rs;
    open(chain, dbMain, rs, QStringLiteral("SELECT * FROM tblTaperBdispLatestacqLatest"));
    // An empty table has no first row to move to; there is then nothing to rewrite.
    chain.run([&] {
        if (!rs.EOF_())
            rs.MoveFirst();
    });
    for (size_t n = 0; !rs.EOF_(); ++n) {
        if (n == rows.size()) {
            ui::MsgBox(QStringLiteral("Unknown tblTaperBdispLatestacqLatest period value."),
                       ui::vbCritical + ui::vbOKOnly, QStringLiteral("Table update Error"));
            return;
        }
        chain.run([&] { setFields(rs, kTaperFields, rows[n]); });
        chain.run([&] { rs.MoveNext(); });
    }
}

// "19 June 2001 - 1000": the open last rows of the years tables, and the rows of the two tables of
// disposals to 05/04/2002 that reach past that date.
void repairTaperRows(Chain &chain, db::Database &dbMain)
{
    chain.beginStep(QStringLiteral("19 June 2001 - 1000"));
    setFirstYearsTo5000(chain, dbMain, QStringLiteral("tblTaperNBacqLatest"));
    setFirstYearsTo5000(chain, dbMain, QStringLiteral("tblTaperBdisp05042000acqLatest"));
    chain.run([&] { execute(dbMain, QStringLiteral("DELETE * FROM tblTaperBdisp05042002acqLatest WHERE intYears >= 1000")); });
    const qint64 april2002 = QDate(1899, 12, 30).daysTo(QDate(2002, 4, 6));
    chain.run([&] {
        execute(dbMain, QStringLiteral("DELETE * FROM tblTaperBdisp05042002acq050498 WHERE dtLow = ") + QString::number(april2002));
    });
    db::Recordset rs;
    open(chain, dbMain, rs, QStringLiteral("SELECT * FROM tblTaperBdispLatestacqLatest"));
    // MoveLast on no rows fails; an empty table counts 0 rows, so nothing is added.
    chain.run([&] {
        if (!rs.EOF_())
            rs.MoveLast();
    });
    chain.run([&] {
        if (rs.RecordCount() == 2)
            addRow(rs, kTaperFields, {whole(2), whole(50)});
    });
    rewriteLatestTaperRows(chain, dbMain);
}

// "17 September 2001" and "21 February 2002": fields of tblAcquisition.
void addAcquisitionFields(Chain &chain, db::Database &dbMain)
{
    chain.beginStep(QStringLiteral("17 September 2001"));
    chain.run([&] { AddFieldIfMissing(dbMain, QStringLiteral("tblAcquisition"), QStringLiteral("dbl1982Value"), db::dbCurrency); });
    chain.run([&] { AddFieldIfMissing(dbMain, QStringLiteral("tblAcquisition"), QStringLiteral("blnRebase"), db::dbBoolean); });

    chain.beginStep(QStringLiteral("21 February 2002"));
    bool added = false;
    bool missing = false;
    chain.run([&] { added = AddFieldIfMissing(dbMain, QStringLiteral("tblAcquisition"), QStringLiteral("dtBusinessQual"), db::dbDate); });
    chain.run([&] { missing = AnyBusinessQualMissing(dbMain); });
    if (added || missing)
        chain.run([&] { FillBusinessQualDates(dbMain); });
}

// "Amounts to the penny": the amounts of an acquisition were held in single precision (whole pounds
// lost above about 16.7 million) and the 1982 value as a day number; each becomes Currency, its
// values kept.
void keepAmountsToThePenny(Chain &chain, db::Database &dbMain)
{
    chain.beginStep(QStringLiteral("Amounts to the penny"));
    for (const char *name : {"sngCost", "sngIncidentalCosts", "sngDisposalValue", "sngIncidentalDisposalCosts",
                             "sngAnnualExemption", "sngLoses", "dbl1982Value"}) {
        chain.run([&] {
            db::TableDef acquisitions = dbMain.TableDefs(QStringLiteral("tblAcquisition"));
            const int type = acquisitions.Fields(QLatin1String(name)).Type();
            if (type == db::dbSingle || type == db::dbDate)
                acquisitions.ChangeFieldType(QLatin1String(name), db::dbCurrency);
        });
    }
}

// "26 December 2026": the indexes by which acquisitions, their child rows and clients are found.
void addIndexes(Chain &chain, db::Database &dbMain)
{
    chain.beginStep(QStringLiteral("26 December 2026"));
    for (const PelmarIndexes::IndexDef &index : PelmarIndexes::kIndexes) {
        chain.run([&] {
            try {
                dbMain.Execute(PelmarIndexes::createStatement(index));
            } catch (const vb::RuntimeError &error) {
                // A file that has the index already keeps it.
                if (error.number() != db::ErrTableExists)
                    throw;
            }
        });
    }
}

// Runs one step of the chain as one unit of work, so that a step writes its rows together rather
// than one at a time. What a stopped step did is kept, as it was without the unit.
void inOneUnit(db::Database &dbMain, const std::function<void()> &step)
{
    std::optional<db::Transaction> unit;
    try {
        unit.emplace(dbMain, QStringLiteral("UpdateDatabase"));
    } catch (const vb::RuntimeError &) {
        // A file that cannot be locked for writing runs the step as before; its writes report.
    }
    try {
        step();
    } catch (const UpgradeChainRunner::Stopped &) {
        if (unit)
            unit->Commit();
        throw;
    }
    if (unit)
        unit->Commit();
}

} // namespace

void UpdateDatabase(db::Database &dbMain)
{
    // The calculation keeps the rate tables it has read; they are read again after the chain.
    struct RefreshRates {
        ~RefreshRates() { RateTables::refresh(); }
    } refreshRates;
    // Before the chain's own error handling: a failure here goes to the caller.
    setFebruary1985(dbMain);
    UpgradeChainRunner chain;
    try {
        inOneUnit(dbMain, [&] { createNewerTaperTable(chain, dbMain); });
        inOneUnit(dbMain, [&] { repairTaperRows(chain, dbMain); });
        inOneUnit(dbMain, [&] { addAcquisitionFields(chain, dbMain); });
        inOneUnit(dbMain, [&] { addAnnualExemptions(chain, dbMain); });
        inOneUnit(dbMain, [&] { addRates2015(chain, dbMain); });
        inOneUnit(dbMain, [&] { addRates2005AndEntrepreneursRelief(chain, dbMain); });
        inOneUnit(dbMain, [&] { keepAmountsToThePenny(chain, dbMain); });
        // Last: retyping a table makes it again, without its indexes.
        inOneUnit(dbMain, [&] { addIndexes(chain, dbMain); });
    } catch (const UpgradeChainRunner::Stopped &) {
        // The failing operation has been reported on every attempt; start-up goes on.
    }
}

} // namespace modSetupGlobal
