#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>

class clsActiveDetails;
namespace db {
class Database;
}

// The program's entry and its start-up sequence.
namespace modSetupGlobal {

// Runs the program and returns its exit code.
int Main();

// The one active-details object of the run.
extern std::shared_ptr<clsActiveDetails> objActiveDetails;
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
