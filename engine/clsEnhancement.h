#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/Database.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

class clsAcquisition;
class clsExpenditures;

/**
 * The enhancement items as a two-row array: row 0 the dates, row 1 the values, one column per item.
 * With no items it holds one empty column (both cells empty).
 */
using EnhancementDetailsArray = std::array<QList<vb::Variant>, 2>;

/**
 * Sums the enhancement items of one acquisition into its calculation object in the two ways the chain
 * needs: every item for the cost basis, the items dated on or after 31/03/1982 for the 31 March 1982
 * basis. Keeps only its three references; the sums live in the calculation object.
 */
class clsEnhancement {
public:
    void SetDetails(const db::Database &db, qint32 AcquisitionID, const std::shared_ptr<clsAcquisition> &LinkedAcquisition);
    // Gives the linked acquisition both sums; each reruns its chain from the enhancement step.
    void PerformSumCalculation(const clsExpenditures &ExpendituresIn);
    // The sum that applies to the linked acquisition, formatted "£###,###,##0"; "£0" without a valid
    // acquisition date.
    QString Sum() const;
    // Lists every item (blnPost1982Only does not filter: the indexation filters by itself).
    EnhancementDetailsArray EnhancementDetails(const clsExpenditures *Exps, bool blnPost1982Only) const;

private:
    db::Database db;
    qint32 lngAcquisitionID = 0;
    // The acquisition owns this object, so the link back must not keep it alive.
    std::weak_ptr<clsAcquisition> objLinkedAcquisition;
};
