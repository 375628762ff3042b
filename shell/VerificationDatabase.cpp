/*
 * Reads the recorded calculation results kept in an Access database beside the main one. Open
 * finds the file through Path and opens it with the installation's password; the caller then
 * passes the database to Read for one acquisition or to ReadAll for the whole table. Both turn
 * each row into a Recording by way of RecordingOf, whose results follow the order of ResultFields,
 * so that list is what ties a value to its column.
 */
#include "shell/VerificationDatabase.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/files/Application.h"
#include "platform/settings/InstallationSettings.h"
#include "startup/PelmarSettings.h"
#include "startup/modSetupGlobal.h"

namespace VerificationDatabase {

namespace {

const QString kFileName = QStringLiteral("Verification.mdb");

Recording RecordingOf(const db::Recordset &rs)
{
    Recording row;
    row.acquisition = modSetupGlobal::NullToString(rs[QStringLiteral("Acquisition")].Value());
    row.version = {vb::CInt(rs[QStringLiteral("appmajor")].Value()), vb::CInt(rs[QStringLiteral("appminor")].Value()),
                   vb::CInt(rs[QStringLiteral("apprevision")].Value())};
    for (const ResultField &result : ResultFields()) {
        const vb::Variant value = rs[result.field].Value();
        // A null is kept as an empty optional, not as empty text, and still takes its place in the
        // list; otherwise later results would slip out of line with ResultFields.
        row.results.append(value.isNull() ? std::nullopt : std::optional<QString>(vb::CStr(value)));
    }
    return row;
}

QList<Recording> ReadRows(db::Database &store, const QString &sql, const db::Parameters &params)
{
    QList<Recording> rows;
    db::Recordset rs = store.OpenRecordset(sql, params);
    for (; !rs.EOF_(); rs.MoveNext())
        rows.append(RecordingOf(rs));
    rs.Close();
    return rows;
}

} // namespace

QString Version::Text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

Version RunningVersion()
{
    return {files::Application::major(), files::Application::minor(), files::Application::revision()};
}

const QList<ResultField> &ResultFields()
{
    // The first text is the column read from tblVerification, so it must match the table; the
    // order decides the position of each value in a Recording.
    static const QList<ResultField> fields = {
        {"Proceeds", "Proceeds"},
        {"IncidentalCostsOfDisposal", "Incidental Costs of Disposal"},
        {"NetProceeds", "Net Proceeds"},
        {"AcquisitionCost", "Acquisition Cost"},
        {"IncidentalCostsOfAcquisition", "Incidental Costs of Acquisition"},
        {"EnhancementExpenditure", "Enhancement Expenditure"},
        {"ExpenditureSub", "Expenditure Sub"},
        {"GainBeforeIndexationAllowance", "Gain before Indexation Allowance"},
        {"Indexation", "Indexation"},
        {"IndexationGain", "Indexation Gain"},
        {"Relief", "Relief"},
        {"GainBeforeTaper", "Gain before Taper"},
        {"TaperRelief", "Taper Relief"},
        {"ChargeableGain", "Chargeable Gain"},
        {"LessAnnualExemption", "Less Annual Exemption"},
        {"GainTaxable", "Gain Taxable"},
        {"Pelmar", "Pelmar"},
        {"DueDate", "Due Date"},
    };
    return fields;
}

QString Path()
{
    // Beside the main database file, whatever that file is called.
    const QString databasePath = PelmarSettings::Get(QStringLiteral("Database Path"));
    const qsizetype separator = databasePath.lastIndexOf(QLatin1Char('/'));
    if (separator < 0)
        vb::RuntimeError::raise(vb::ErrInvalidCall);
    // The slash is kept: C:/Data/Main.mdb gives C:/Data/Verification.mdb.
    return databasePath.left(separator + 1) + kFileName;
}

db::Database Open()
{
    return db::DBEngine::OpenDatabase(Path(), false, false,
                                      QStringLiteral(";pwd=") + settings::InstallationSettings().databasePassword());
}

QList<Recording> Read(db::Database &store, const QString &acquisition)
{
    // The acquisition goes in as a parameter, so a quote in it cannot upset the SQL.
    return ReadRows(store,
                    QStringLiteral("SELECT * from tblVerification where Acquisition = ? "
                                   "order by appMajor, appMinor, appRevision"),
                    {acquisition});
}

// Hands over one row at a time instead of building a list of the whole table. The sort brings the
// rows of one acquisition together, and the recordset stays open while the callback runs.
void ReadAll(db::Database &store, const std::function<void(Recording &&)> &each)
{
    db::Recordset rs = store.OpenRecordset(
        QStringLiteral("SELECT * from tblVerification order by Acquisition, appMajor, appMinor, appRevision"));
    for (; !rs.EOF_(); rs.MoveNext())
        each(RecordingOf(rs));
    rs.Close();
}

} // namespace VerificationDatabase
