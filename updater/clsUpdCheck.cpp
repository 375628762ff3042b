/*
 * Loads the update settings from the main database, creating their table and default row when
 * needed, and provides the log and message boxes for the rest of the class. dbDetails() drives the
 * settings part: it stores the path and password, lets SetDatabase() prepare the table, hands the
 * details to the form and then reads the row into the members. Paths are built from
 * m_OriginalFilePathLocation and m_UpdateFileLocation, so the program folder must be set before
 * anything is logged. Errors of the platform layer are caught and shown here, while RefuseUpdate()
 * ends an update that must not go on.
 */
#include "updater/clsUpdCheck.h"

#include "updater/SafeName.h"

#include "PelmarVersion.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/Format.h"
#include "platform/db/DBEngine.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Interaction.h"

#include <QFileInfo>

namespace {

const QString kSettingsTable = QStringLiteral("tblUpdateSettings");
// The fields of a newly created table. WriteDefaultSettings() and dbDetails() spell the same names
// out again, so a renamed field must be changed in all three places.
const QStringList kSettingsFields = {QStringLiteral("UPSExeName"), QStringLiteral("UPSUpdatePath"),
                                     QStringLiteral("UPSScriptName"), QStringLiteral("UPSAdvUpdate")};

// The program file of this platform carries no ".exe"; neither does the updater program.
const QString kDefaultScript = QStringLiteral("UpdateScript.xml");
const QString kDefaultUpdater = QStringLiteral("UpdateDLLChecker");

db::Database openMain(const QString &path, const QString &password)
{
    return db::DBEngine::OpenDatabase(path, false, false, QStringLiteral(";pwd=") + password);
}

// Reads a text field; a Null raises 94, as the system's assignment of Null to a text does.
QString textOf(const db::Recordset &rs, const QString &field)
{
    return vb::CStr(rs.Fields(field).Value());
}

} // namespace

clsUpdCheck::clsUpdCheck()
{
    m_OriginalFileVersion = QString();
}

clsUpdCheck::~clsUpdCheck() = default;

QString clsUpdCheck::programFile(const QString &name) const
{
    return norrow::inFolder(m_OriginalFilePathLocation, name);
}

QString clsUpdCheck::updateFile(const QString &name) const
{
    return norrow::inFolder(m_UpdateFileLocation, name);
}

// Returns 1 when the row gives an update folder, a program name and a script name that are not
// empty. It returns 0 when one of them is empty, when there is no row, after an error, or when a
// name is refused.
std::int16_t clsUpdCheck::dbDetails(const QString &dbPassword, const QString &DBPATH)
{
    std::int16_t result = 0;
    try {
        m_DatabasePath = DBPATH;
        m_DatabasePassword = dbPassword;
        // Must come before the read below, so that a new database already has its default row. It
        // reports its own errors without raising them, so the database is opened below even after
        // a failure.
        SetDatabase();
        PassDetailsToFolderForm();
        db::Database dbMain = openMain(m_DatabasePath, m_DatabasePassword);
        db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblUpdateSettings "));
        if (!rs.EOF_()) {
            // A Null in one of these three fields raises 94 and ends in the catch with a box; an
            // empty text gives 0 without one.
            m_UpdateFileLocation = textOf(rs, QStringLiteral("UPSUpdatePath"));
            m_ExecutableName = textOf(rs, QStringLiteral("UPSExeName"));
            m_ScriptFileName = textOf(rs, QStringLiteral("UPSScriptName"));
            result = (m_UpdateFileLocation.isEmpty() || m_ExecutableName.isEmpty() || m_ScriptFileName.isEmpty()) ? 0 : 1;
            const vb::Variant advUpdate = rs.Fields(QStringLiteral("UPSAdvUpdate")).Value();
            // The updater name is optional: on Null the member keeps the value it had before.
            if (!advUpdate.isNull())
                m_DllUpdateFileName = vb::CStr(advUpdate);
        }
        rs.Close();
        dbMain.Close();
    } catch (const vb::RuntimeError &error) {
        ReportUpdateError(error.description(), error.number(), QStringLiteral("dbDetails"));
        return 0;
    }
    // The names travel into paths of the program and update folders: plain names only.
    if (result == 1 && !norrow::isPlainFileName(m_ExecutableName)) {
        RefuseUpdate(QStringLiteral("the program file name '%1' in tblUpdateSettings is not a plain file name")
                         .arg(m_ExecutableName));
        return 0;
    }
    // An empty updater name passes, as the setting is optional; only a name that is present must
    // be plain.
    if (result == 1 && !m_DllUpdateFileName.isEmpty() && !norrow::isPlainFileName(m_DllUpdateFileName)) {
        RefuseUpdate(QStringLiteral("the updater program name '%1' in tblUpdateSettings is not a plain file name")
                         .arg(m_DllUpdateFileName));
        return 0;
    }
    return result;
}

// Leaves a settings table that has rows untouched. A missing table is created first, and an empty
// one goes straight to the default row. A missing database shows a box and returns.
void clsUpdCheck::SetDatabase()
{
    try {
        if (!files::fileExists(m_DatabasePath)) {
            ui::MsgBox(QStringLiteral("Database not found by the update program"), ui::vbOKOnly,
                       QStringLiteral("Update Program"));
            return;
        }
        db::Database dbMain = openMain(m_DatabasePath, m_DatabasePassword);
        bool found = false;
        const db::TableDefList tables = dbMain.TableDefs();
        for (int i = 0; i < tables.Count() && !found; ++i)
            found = tables.Item(i).Name() == kSettingsTable;
        if (!found) {
            db::TableDef td = dbMain.CreateTableDef(kSettingsTable);
            for (const QString &field : kSettingsFields)
                td.Fields().Append(td.CreateField(field, db::dbText));
            // As in DAO, the table exists in the database only once its definition is appended, so
            // the fields are added to td first.
            dbMain.TableDefs().Append(td);
            dbMain.TableDefs().Refresh();
        } else if (dbMain.TableDefs(kSettingsTable).RecordCount() > 0) {
            dbMain.Close();
            return;
        }
        // A new table, or one left without rows: every check needs its default row.
        WriteDefaultSettings(dbMain);
        dbMain.Close();
    } catch (const vb::RuntimeError &error) {
        ReportUpdateError(error.description(), error.number(), QStringLiteral("SetDatabase"));
    }
}

// Takes the program name from m_TempruntimeExename, which must be set by now: with an empty one,
// the default row makes dbDetails() return 0. Errors raised here are caught in SetDatabase().
void clsUpdCheck::WriteDefaultSettings(db::Database &dbMain)
{
    // The updates folder lies beside the database: "/data/main.mdb" gives "/data/Updates Folder",
    // stored with a "/" at its end.
    const QString updatesFolder = QFileInfo(m_DatabasePath).absolutePath() + QStringLiteral("/Updates Folder");
    if (!files::folderExists(updatesFolder))
        files::createFolder(updatesFolder);
    WriteUpdateLog(QStringLiteral("Creating Default values in tblUpdateSettings "));
    // The values are bound to the placeholders, so a quote in a folder name cannot break the
    // statement.
    dbMain.Execute(QStringLiteral("INSERT INTO tblUpdateSettings(UPSExeName, UPSUpdatePath, UPSScriptName, UPSAdvUpdate) "
                                  "VALUES(?, ?, ?, ?)"),
                   {m_TempruntimeExename, updatesFolder + QLatin1Char('/'), kDefaultScript, kDefaultUpdater});
}

// Gives the form the database details that it needs before SetUpdateFolder() shows it.
void clsUpdCheck::PassDetailsToFolderForm()
{
    m_frmUpdate.showDetails(m_DatabasePath, m_DatabasePassword);
}

void clsUpdCheck::SetUpdateFolder()
{
    m_frmUpdate.Show(ui::vbModal);
}

void clsUpdCheck::WriteUpdateLog(const QString &text)
{
    try {
        // The clock is read once, so date and time belong to the same moment even at midnight.
        const vb::Date now = vb::Now();
        const QString date = vb::Format(now, QStringLiteral("dd/mm/yyyy"));
        // In this format "nn" stands for minutes, since "mm" is the month.
        const QString time = vb::Format(now, QStringLiteral("hh:nn:ss"));
        const QString existing = programFile(kLogName);
        // Filled by one of two factory calls: an existing log is extended, a new one starts with a
        // date line.
        std::optional<files::TextFile> log;
        if (files::fileExists(existing)) {
            log.emplace(files::TextFile::openForAppending(existing));
        } else {
            log.emplace(files::TextFile::create(programFile(kNewLogName)));
            log->writeLine(QStringLiteral("Log start date -") + date);
        }
        log->writeLine(text + QStringLiteral(" -") + date + QLatin1Char(' ') + time);
        log->close();
    } catch (const vb::RuntimeError &error) {
        // The error goes to a box and not to the log, so a log that cannot be written does not
        // lead back into this method.
        ReportUpdateError(error.description(), error.number(), QStringLiteral("Writing To Log"));
    }
}

void clsUpdCheck::ReportUpdateError(const QString &description, int number, const QString &procedure,
                                    const QString &lineNumber)
{
    // Holds three parts and no build number: major 1, minor 2 and revision 15 give "Update Program
    // [1.2.15]".
    const QString title = QStringLiteral("Update Program [%1.%2.%3]")
                              .arg(PELMAR_VERSION_MAJOR).arg(PELMAR_VERSION_MINOR).arg(PELMAR_VERSION_REVISION);
    ui::MsgBox(description + QStringLiteral(" - ") + QString::number(number) + QStringLiteral(" in Update Program(")
                   + procedure + QStringLiteral(") Linenumber(") + lineNumber + QStringLiteral(")"),
               ui::vbOKOnly + ui::vbCritical, title);
}

// The reason is placed inside a sentence and followed by a full stop, so pass it without one.
void clsUpdCheck::RefuseUpdate(const QString &reason)
{
    // Dropped first, so that no verified package remains for a later step to copy from.
    m_package.reset();
    WriteUpdateLog(QStringLiteral("Update refused - ") + reason);
    ui::MsgBox(QStringLiteral("The update has not been installed: ") + reason
                   + QStringLiteral(".\nThe application will start as before."),
               ui::vbOKOnly + ui::vbCritical, QStringLiteral("Program update"));
}
