#pragma once

#include "platform/basic/Variant.h"

#include <QString>

class clsAcquisition;
class clsExpenditures;
class clsIndexation;

// The indexation workings of an acquisition, as the workings window and the workings sheet show them.
namespace IndexationOfAcquisition {

// Prepares the indexation of the acquisition on the database the active-details object holds: on the
// 31 March 1982 value from 31/03/1982 (later items only) when acquired before then and rebased or
// indexed on that value; on cost from 31/03/1982 when acquired before then otherwise; else on cost from
// the acquisition date (day 0 when there is none). items may be null.
void SetDetails(clsIndexation &indexation, const clsAcquisition &acquisition, const clsExpenditures *items);

// The disposal date of the acquisition, day 0 when it has none.
vb::Date DisposalDate(const clsAcquisition &acquisition);

// The note that indexation stops at 01/04/1998, for a disposal after that day; else the empty text.
// lineBreak separates its two sentences.
QString EndDateNote(vb::Date disposal, const QString &lineBreak);

} // namespace IndexationOfAcquisition
