/*
 * Works out an indexation allowance by multiplying the cost and each enhancement item by the rise
 * in the index between its month and the disposal month. SetDetails stores the inputs and looks up
 * the closing index; SetIndexationAllowance and IndexationWorkings then both run
 * CalculateAllowance, the latter also collecting a line per amount. A completed run clears
 * blnDetailsSet, so the next one needs SetDetails again. The enhancement object and the items are
 * held as plain pointers and must outlive the calculation.
 */
#include "engine/clsIndexation.h"

#include "engine/clsEnhancement.h"
#include "engine/clsIndexationItem.h"
#include "engine/IndexRows.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interaction.h"

#include <cmath>

namespace {

// Marks an index that is missing; IndexationFactor turns it into a factor of 0.
constexpr float kNoIndex = -9999;
// 01/04/1998: a cost dated after it, or an item dated on or after it, earns nothing.
constexpr double kIndexationEnd = 35886;
// 31/03/1982.
constexpr double kMarch1982 = 30041;

} // namespace

clsIndexation::clsIndexation()
    : rowsRead(std::make_shared<IndexRows>())
{
}
clsIndexation::~clsIndexation() = default;

void clsIndexation::SetDetails(const db::Database &database, const clsEnhancement *enhance, vb::Date DisposalDate,
                               double TotalAcquisitionCost, vb::Date acquisitionDate,
                               const clsExpenditures *EnhancementDetails, bool usingPost82EnhancementsOnly)
{
    db = database;
    objEnhance = enhance;
    objEnhancementDetails = EnhancementDetails;
    blnUsingPost82EnhancementsOnly = usingPost82EnhancementsOnly;
    dtDisposal = DisposalDate;
    dtAcquisition = acquisitionDate;
    dblTotalAcquisitionCost = TotalAcquisitionCost;

    // Indexation stops at April 1998.
    int endYear = vb::Year(dtDisposal);
    // A disposal in May 2003 is measured to April 1998, while one in March 1997 keeps its own
    // month.
    int endMonth = vb::Month(dtDisposal);
    if (endYear > 1998 || (endYear == 1998 && endMonth > 4)) {
        endYear = 1998;
        endMonth = 4;
    }
    // Read once here for all amounts, so rows given to ShareIndexRows after this call serve only
    // the opening indices.
    sngEndRPI = LookupRPI(endMonth, endYear);
    blnDetailsSet = true;
}

void clsIndexation::ShareIndexRows(std::shared_ptr<IndexRows> rows)
{
    rowsRead = std::move(rows);
}

void clsIndexation::SetIndexationAllowance()
{
    dblIndexationEndValue = CalculateAllowance();
    blnDetailsSet = false;
}

IndexationWorkingsCollection clsIndexation::IndexationWorkings()
{
    IndexationWorkingsCollection workings;
    colWorkings = &workings;
    try {
        dblIndexationEndValue = CalculateAllowance();
    } catch (...) {
        // colWorkings points at a local list, so it is cleared on the failing path too; otherwise
        // a later SetIndexationAllowance would append to a list that is gone.
        colWorkings = nullptr;
        throw;
    }
    colWorkings = nullptr;
    blnDetailsSet = false;
    return workings;
}

double clsIndexation::CalculateAllowance()
{
    if (!blnDetailsSet) {
        ui::MsgBox(QStringLiteral("Data has not been set for Indexation function"), ui::vbCritical,
                   QStringLiteral("Internal Error"));
        return 0;
    }
    double total = 0;
    // Day 0 stands for no acquisition date: only the enhancement items are indexed then.
    if (dtAcquisition.serial != 0) {
        // A cost dated after 01/04/1998 ends the whole calculation, enhancement items included.
        if (std::floor(dtAcquisition.serial) > kIndexationEnd)
            return 0;
        const float factor = IndexationFactor(dtAcquisition);
        if (colWorkings) {
            auto line = std::make_shared<clsIndexationItem>();
            line->blnEnhancement = false;
            line->dtAcquisitionDate = static_cast<qint32>(std::floor(dtAcquisition.serial));
            line->lngStartingValue = vb::CLng(dblTotalAcquisitionCost);
            line->sngRPI = factor;
            colWorkings->append(line);
        }
        // The workings line above is added even when the product is not positive and so adds
        // nothing to the total.
        const double product = static_cast<double>(factor) * dblTotalAcquisitionCost;
        if (product > 0)
            total = product;
    }

    if (!objEnhance)
        return total;
    const EnhancementDetailsArray items = objEnhance->EnhancementDetails(objEnhancementDetails, false);
    // Without items the array still has one column with empty cells, which must not reach the
    // conversions below.
    if (items[1].isEmpty() || items[1][0].isEmpty())
        return total;
    for (qsizetype i = 0; i < items[0].size(); ++i) {
        const vb::Date date = vb::CDate(items[0][i]);
        const double value = vb::CDbl(items[1][i]);
        const double day = std::floor(date.serial);
        if (day >= kIndexationEnd)
            continue;
        // With the 31 March 1982 value as the cost, earlier items are left out.
        if (blnUsingPost82EnhancementsOnly && day < kMarch1982)
            continue;
        const float factor = IndexationFactor(date);
        if (colWorkings) {
            auto line = std::make_shared<clsIndexationItem>();
            line->blnEnhancement = true;
            line->dtAcquisitionDate = static_cast<qint32>(day);
            line->lngStartingValue = vb::CLng(value);
            line->sngRPI = factor;
            colWorkings->append(line);
        }
        const double product = static_cast<double>(factor) * value;
        if (product > 0)
            total += product;
    }
    return total;
}

float clsIndexation::IndexationFactor(vb::Date date)
{
    const float start = LookupRPI(vb::Month(date), vb::Year(date));
    if (start == kNoIndex || sngEndRPI == kNoIndex)
        return 0;
    // With a start of 90 and an end of 100 the rise is 0.1111, rounded to 0.111, so a cost of
    // 10,000 earns about 1,110. An index that fell gives a negative factor, which
    // CalculateAllowance leaves out of the total.
    const float rise = (sngEndRPI - start) / start;
    return static_cast<float>(vb::Round(rise, 3));
}

float clsIndexation::LookupRPI(int month, int year)
{
    const std::optional<IndexRows::Months> row = rowsRead->year(db, year);
    if (!row || month < 1 || month > 12)
        return kNoIndex;
    const float index = (*row)[month - 1];
    // A stored 0 counts as missing, which also keeps IndexationFactor from dividing by zero.
    return index == 0 ? kNoIndex : index;
}
