#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>

class clsActiveDetails;
class clsReport;
namespace db {
class Database;
}
namespace Norrow {
class _clsUpdCheck;
}

// The program's entry and its start-up sequence.
namespace modSetupGlobal {

// Runs the program and returns its exit code.
int Main();

// Sets the program up inside the splash window's load step: creates the active-details object,
// records the program folder, makes sure a database location is stored, opens the database,
// settles two settings, sets the help file and brings the database content up to date. Errors
// show the standard error box with the number of the failing step.
void SetupDetails();

// Returns the main window's caption: "Pelmar Almont", three blanks, major "." minor
// ("Pelmar Almont   10.1"); without arguments for the running program's version.
QString MainCaption();
QString MainCaption(int major, int minor);
// Gives the main window its caption through setCaption (the window's caption setter).
void SetMainCaption(const std::function<void(const QString &)> &setCaption);

// Finds the database file at the stored "Database Path" (asking while it cannot be found), lets
// the update checker replace the program once per run, checks the program and database folders,
// and opens the file into objActiveDetails->dbMain. Reports its failures itself; ends the program
// (ProgramEnd) where the database is refused, its drive is unreachable, an update is under way or
// a folder check fails.
void OpenMainDatabase();
// Opens a further connection (shared, writable) to the file of "Database Path" with the
// database password; the caller owns it. The database layer's errors go to the caller.
db::Database OpenDatabaseCopy();

// Offers a newer, validly signed update installer waiting in the "Updates" folder beside the
// database and ends the program whatever the answer. No error handler: errors go to the caller.
void CheckForUpdateInstaller();

// Returns the program-wide update checker, created on first use. Raises vb::RuntimeError 429
// when the update checker is not registered.
Norrow::_clsUpdCheck &UpdateChecker();
// Releases the update checker (at the end of the run).
void ReleaseUpdateChecker();
// Puts start-up back as at the beginning of a run (for tests and benchmarks): no active-details
// object or update checker, the update check not yet made, the folder checker's debug mode off.
void ResetStartupState();

// The one active-details object of the run.
extern std::shared_ptr<clsActiveDetails> objActiveDetails;
// The one report object of the run; the main window makes it as it loads.
extern std::shared_ptr<::clsReport> objReport;
// The name of the procedure whose standard error box comes next, and the last answer given to one.
extern QString strProcName;
extern qint16 intResponse;
// Raised for every new or replicated acquisition of the run; 0 at start.
extern qint32 lngNewAcquisitionCount;
// True while the main window shows the open dialog from the File menu or the toolbar.
extern bool blnOpenFromMenu;
// True while the options dialog closes every acquisition window for a change of database.
extern bool blnChangingDatabase;

// Regime flags of the acquisition window worked on last: the disposal is on or after 06/04/2008
// (no indexation, no taper); blnPost2008AcqPre1998 also needs an acquisition on or before 31/03/1998.
extern bool blnPost2008;
extern bool blnNoTaper;
extern bool blnPost2008AcqPre1998;
// 1 when every asset status period of the acquisition last classified is a business period, else 0.
extern qint16 intAllBusiness;
// The asset type last shown: "Business", "Non Business", "Mixed" or "(Unknown)".
extern QString strAssetGeneral;
// The disposal date last entered in any acquisition window.
extern vb::Date dtDisposalDate;

// Brings the structure and rate contents of the open main database up to date; runs on every
// start. Takes the database that the active-details object holds open (its dbMain). A failure of
// the first step (February 1985) reaches the caller; later failures are reported by the chain.
void UpdateDatabase(db::Database &dbMain);
// Appends a field of the DAO type when the table has none of that exact name; true when added.
bool AddFieldIfMissing(db::Database &dbMain, const QString &tableName, const QString &fieldName, int daoType);
// True when some acquisition has no business qualifying date (Null).
bool AnyBusinessQualMissing(db::Database &dbMain);
// Sets every acquisition's business qualifying date from its last asset status period (0 if none).
void FillBusinessQualDates(db::Database &dbMain);

// Deletes the enhancement, claims and asset status rows of an acquisition, in that order, each by
// its own statement and without a transaction (a failure leaves the earlier deletions done).
// Takes the database to work on; the form on the active-details object's dbMain comes with it.
void DeleteAcquisitionChildren(db::Database &database, std::int32_t id);

// Returns "" for Null, otherwise the value's text (CStr); a value with no text raises the conversion error.
QString NullToString(const vb::Variant &value);

// Returns whether a default printer can be reached; otherwise tells the user for the action
// "print" or "preview" (any other action: silently) and returns false.
bool CheckPrinter(const QString &action);

} // namespace modSetupGlobal
