#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QList>
#include <QtGlobal>

class clsAssetStatuses;

struct RateTable;

/**
 * The taper relief of one disposal and the tables it was taken from. CalculateTaperRelief replaces the
 * gain before taper by the relief; the accessors then describe the last calculation (the workings window
 * and the reports read them). A mixed holding splits the gain by days between business and non-business
 * use, sets the losses first against the part with the lower percentage and relieves each part at its own.
 * Errors of the taper tables go to the caller; consistency faults show an "Internal Error" box and the
 * calculation goes on.
 */

class clsTaper {
public:
    // The database the taper tables are read from; without one, the main database that the
    // active-details object holds open.
    void SetDatabase(const db::Database &database) { dbTaper = database; }

    // "Business" or "Non-Business": the one table name; "Mixed": business then non-business name;
    // before any typed calculation: empty.
    QStringList TaperTableUsed() const;
    // "Mixed" only: the business (True) or non-business share of the days in percent as "#0.00"; else "".
    QString MixedSplit(bool Business) const;
    // "Mixed" only: the table percentage of that side as looked up, rounded to 2 places; else 0.
    double PriorToSplitRelief_MixedOnly(bool Business) const;
    double LossesBusiness() const { return dblLossesBusiness; }
    double LossesNonBusiness() const { return dblLossesNonBusiness; }
    // "06/04/1998", "Acquisition Date" or "Ten years before Disposal Date".
    QString MixedStartDateType() const;
    vb::Date MixedStartDate() const { return dtMixedStartDate; }
    // The gain before taper of the last calculation as a whole number (a half to the even number).
    qint32 StartingValue() const;
    // "Business", "Non-Business", "Mixed", or empty before any calculation with a period.
    QString AcquisitionType() const { return strAcquisitionType; }
    // "Business" or "Non-Business": that side's percentage; "Mixed": business then non-business, each
    // as a share of the whole gain; otherwise empty.
    QList<float> ReliefPercentage() const;
    // 0: the relief on the business part; any other value: the relief on the non-business part.
    double GainRelieved(quint8 bytBNB) const;

    // Replaces dblCurrentValue (the gain before taper, after reliefs and losses) by the taper relief in
    // pounds. The last period of assets gets dtdisp as its DateMax. A negative gain changes nothing.
    void CalculateTaperRelief(double &dblCurrentValue, double dblLosses, vb::Date dtAcq, vb::Date dtdisp,
                              clsAssetStatuses &assets);

private:
    void CalculateMixedSplit(vb::Date dtAcq, vb::Date dtDisp, const clsAssetStatuses &assets);
    float BusinessTaperPercentage(vb::Date dtAcq, vb::Date dtDisp);
    float NonBusinessTaperPercentage(vb::Date dtAcq, vb::Date dtDisp);
    float LookupByDateRanges(const QString &strTable, qint32 lngAcq, qint32 lngDisp);
    float LookupByYearsHeld(const QString &strTable, vb::Date dtAcq, qint32 lngDisp);
    float LookupByDateBand(const QString &strTable, vb::Date dtDate);
    // The rows of a taper table, read once for the run.
    const RateTable &rateTable(const QString &strTable) const;

    float sngBusinessPercent = 0;
    float sngNonBusinessPercent = 0;
    float sngBusinessSplit = 0;
    float sngNonBusinessSplit = 0;
    float sngBusinessPercentBeforeSplit = 0;
    float sngNonBusinessPercentBeforeSplit = 0;
    QString strAcquisitionType;
    double dblStartingValue = 0;
    QString strTableUsed[2];
    qint32 lngMixedStartDateType = 0;
    vb::Date dtMixedStartDate;
    double dblLossesBusiness = 0;
    double dblLossesNonBusiness = 0;
    double dblGainRelievedBusiness = 0;
    double dblGainRelievedNonBusiness = 0;
    db::Database dbTaper;
};
