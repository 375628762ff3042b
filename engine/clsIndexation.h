#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/Database.h"

#include <QList>
#include <memory>

class clsEnhancement;
class clsExpenditures;
class clsIndexationItem;
class IndexRows;

/** The workings of one indexation allowance, one line per indexed amount. */
using IndexationWorkingsCollection = QList<std::shared_ptr<clsIndexationItem>>;

/**
 * The indexation allowance of one disposal from the retail prices index in tblIndexation: the cost
 * (or the 31 March 1982 value) and each enhancement item times the factor from the month of its date
 * to the month of the disposal, never later than April 1998; the positive products are added.
 *
 *     clsIndexation ind;
 *     ind.SetDetails(db, enhancement, disposal, 10000, acquisition, &items, false);
 *     ind.SetIndexationAllowance();   // ind.dblIndexationEndValue holds the allowance
 *
 * One SetDetails prepares exactly one calculation; a calculation without it shows the
 * "Internal Error" box and gives 0. A missing index gives a factor of 0 without a message.
 * Database errors go to the caller.
 */
class clsIndexation {
public:
    clsIndexation();
    ~clsIndexation();

    // The allowance of the last calculation, before any cap at the gain.
    double dblIndexationEndValue = 0;

    void SetDetails(const db::Database &db, const clsEnhancement *objEnhance, vb::Date DisposalDate,
                    double TotalAcquisitionCost, vb::Date acquisitionDate,
                    const clsExpenditures *EnhancementDetails, bool blnUsingPost82EnhancementsOnly);
    // Reads the index through rows shared with other calculations instead of rows of its own.
    void ShareIndexRows(std::shared_ptr<IndexRows> rows);
    void SetIndexationAllowance();
    // Runs the calculation and returns its workings lines.
    IndexationWorkingsCollection IndexationWorkings();

private:
    double CalculateAllowance();
    float IndexationFactor(vb::Date date);
    float LookupRPI(int month, int year);

    db::Database db;
    const clsEnhancement *objEnhance = nullptr;
    IndexationWorkingsCollection *colWorkings = nullptr;
    vb::Date dtDisposal;
    vb::Date dtAcquisition;
    double dblTotalAcquisitionCost = 0;
    float sngEndRPI = -9999;
    bool blnDetailsSet = false;
    const clsExpenditures *objEnhancementDetails = nullptr;
    bool blnUsingPost82EnhancementsOnly = false;
    // The index rows read so far, by year.
    std::shared_ptr<IndexRows> rowsRead;
};
