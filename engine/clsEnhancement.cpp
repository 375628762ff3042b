/*
 * Adds up the enhancement items of one acquisition twice, once in full and once for those dated
 * 31/03/1982 or later, and hands both sums to the linked calculation object. SetDetails has to
 * come first: the link is weak and is locked anew on each call, and without a living acquisition
 * PerformSumCalculation stores nothing and Sum gives "£0". Sum reads the stored figures back from
 * the acquisition instead of adding again.
 */
#include "engine/clsEnhancement.h"

#include "engine/clsAcquisition.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "platform/basic/Format.h"

#include <cmath>

namespace {

// 31/03/1982: items from this day on are added to the 31 March 1982 value.
constexpr double kMarch1982 = 30041;

} // namespace

void clsEnhancement::SetDetails(const db::Database &database, qint32 AcquisitionID,
                                const std::shared_ptr<clsAcquisition> &LinkedAcquisition)
{
    db = database;
    lngAcquisitionID = AcquisitionID;
    objLinkedAcquisition = LinkedAcquisition;
}

void clsEnhancement::PerformSumCalculation(const clsExpenditures &ExpendituresIn)
{
    double all = 0;
    double post = 0;
    for (const auto &item : ExpendituresIn.expenditures()) {
        all += item->expenditureValue();
        // The time of day is dropped, so an item dated at any hour of 31/03/1982 counts.
        if (std::floor(item->expenditureDate().serial) >= kMarch1982)
            post += item->expenditureValue();
    }
    const std::shared_ptr<clsAcquisition> linked = objLinkedAcquisition.lock();
    if (!linked)
        return;
    linked->EnhancementSum(all);
    linked->Pre82EnhancementSum(post);
}

QString clsEnhancement::Sum() const
{
    const std::shared_ptr<clsAcquisition> linked = objLinkedAcquisition.lock();
    if (!linked)
        return QStringLiteral("£0");
    const vb::Variant acquired = linked->acquisitionDate();
    if (acquired.type() != vb::VarType::Date)
        return QStringLiteral("£0");
    // An acquisition before 31/03/1982 takes Pre82EnhancementSum, which PerformSumCalculation
    // fills with the items from that day on; one on the day itself takes the full sum.
    const double sum = std::floor(acquired.get<vb::Date>().serial) < kMarch1982 ? linked->Pre82EnhancementSum()
                                                                                 : linked->EnhancementSum();
    return vb::Format(sum, QStringLiteral("£###,###,##0"));
}

EnhancementDetailsArray clsEnhancement::EnhancementDetails(const clsExpenditures *Exps, bool blnPost1982Only) const
{
    (void)blnPost1982Only;
    EnhancementDetailsArray details;
    details[0].append(vb::Variant());
    details[1].append(vb::Variant());
    if (!Exps)
        return details;
    for (const auto &item : Exps->expenditures()) {
        // The first item fills the empty column made above; later items add their own.
        if (!details[0].last().isEmpty()) {
            details[0].append(vb::Variant());
            details[1].append(vb::Variant());
        }
        details[0].last() = vb::Variant(item->expenditureDate());
        details[1].last() = vb::Variant(item->expenditureValue());
    }
    return details;
}
