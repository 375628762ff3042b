#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <QtGlobal>

class clsAcquisition;
class clsAssetStatuses;
namespace db { class Database; }

/**
 * The claims and reliefs of one acquisition (its tblClaims row): hold-over relief under s165 and s260,
 * roll-over relief under s152, retirement relief and entrepreneurs' relief, each with its business
 * proportion, and their total.
 *
 * The acquisition window loads it with initialise, hands it to its clsAcquisition (which links it to
 * itself through LinkedAcquisition) and copies the dates and figures in before every recalculation; the
 * claims dialog edits the properties. The reliefs read the acquisition they belong to (its incidental
 * disposal costs, its disposal date and its asset status periods); unlinked claims count as claims with
 * no acquisition. Database errors go to the caller; reading a retirement band figure before any
 * calculation shows an "Internal Error" box.
 */
class clsClaims {
public:
    clsClaims() = default;

    void HoldOverBusinessPercent(quint8 Value) { bytHoldOverBusinessPercent = Value; }
    quint8 HoldOverBusinessPercent() const { return bytHoldOverBusinessPercent; }
    void RollOverBusinessPercent(quint8 Value) { bytRollOverBusinessPercent = Value; }
    quint8 RollOverBusinessPercent() const { return bytRollOverBusinessPercent; }
    void RetirementBusinessPercent(quint8 Value) { bytRetirementBusinessPercent = Value; }
    quint8 RetirementBusinessPercent() const { return bytRetirementBusinessPercent; }
    // The disposal date is not later than the last toDate of tblRetirement.
    bool RetirementReliefAllowed() const { return blnRetirementReliefAllowed; }
    void PreviousIndexedGain(double Value) { dblPreviousIndexedGain = Value; }
    double PreviousIndexedGain() const { return dblPreviousIndexedGain; }
    void PreviousRetRelief(double Value) { dblPreviousRetRelief = Value; }
    double PreviousRetRelief() const { return dblPreviousRetRelief; }
    void acquisitionDate(vb::Date Value) { dtAcquisitionDate = Value; }
    vb::Date acquisitionDate() const { return dtAcquisitionDate; }
    void DisposalDate(vb::Date Value) { dtDisposalDate = Value; }
    vb::Date DisposalDate() const { return dtDisposalDate; }
    void IndexedGain(double Value) { dblIndexedGain = Value; }
    double IndexedGain() const { return dblIndexedGain; }
    void Proceeds(double Value) { dblProceeds = Value; }
    double Proceeds() const { return dblProceeds; }
    void expenditureSub(double Value) { dblExpenditureSub = Value; }
    double expenditureSub() const { return dblExpenditureSub; }
    void selEntRelief(bool Value) { blnSelEntRelief = Value; }
    bool selEntRelief() const { return blnSelEntRelief; }
    void PreviousEntRelief(double Value) { dblPreviousEntRelief = Value; }
    double PreviousEntRelief() const { return dblPreviousEntRelief; }
    void EntreGainToUse(double Value) { dblEntreGainToUse = Value; }
    double EntreGainToUse() const { return dblEntreGainToUse; }
    void EntreBalance(double Value) { dblEntreBalance = Value; }
    double EntreBalance() const { return dblEntreBalance; }
    void selRetRelief(bool Value) { blnSelRetRelief = Value; }
    bool selRetRelief() const { return blnSelRetRelief; }
    void selS260(bool Value) { blnSelS260 = Value; }
    bool selS260() const { return blnSelS260; }
    void selS152(bool Value) { blnSelS152 = Value; }
    bool selS152() const { return blnSelS152; }
    void selS165(bool Value) { blnSelS165 = Value; }
    bool selS165() const { return blnSelS165; }
    void ovrdgain(bool Value) { blnOvrdGain = Value; }
    bool ovrdgain() const { return blnOvrdGain; }
    void acqID(qint32 Value) { lngAcqID = Value; }
    qint32 acqID() const { return lngAcqID; }
    void retRelief(qint32 Value) { lngRetRelief = Value; }
    qint32 retRelief() const { return lngRetRelief; }
    void s152(qint32 Value) { lngS152 = Value; }
    qint32 s152() const { return lngS152; }
    void s260(qint32 Value) { lngS260 = Value; }
    qint32 s260() const { return lngS260; }
    void s165(qint32 Value) { lngS165 = Value; }
    qint32 s165() const { return lngS165; }
    void GainChanged(bool Value) { blnGainChanged = Value; }
    bool GainChanged() const { return blnGainChanged; }

    // The total relief, rounded up to a whole pound: the hold-over reliefs at the hold-over business
    // proportion, roll-over relief, retirement relief and, for a disposal from 06/04/2008 to 22/06/2010
    // with entrepreneurs' relief claimed, four ninths of the qualifying gain. 0 while the linked
    // acquisition has no disposal date.
    double GetTotal();
    // Loads the tblClaims row of the acquisition through a connection of its own (adding the column
    // SelOverrideGain when the table lacks it). Either every field of the row is taken or none.
    void initialise(qint32 lngAcqID);
    // Hold-over relief under s165, before the business proportion; never negative.
    double getS165Relief();
    // Hold-over relief under s260, before the business proportion; never negative.
    double getS260Relief();
    // Roll-over relief for the business share dblBPercent (a fraction).
    double getS152Relief(double dblBPercent) const;
    // Retirement relief from the tblRetirement band of the disposal date; keeps the band figures that
    // Relief100Percent and Relief50Percent return.
    double GetRetReliefRelief();
    // The relief at 100% of the last GetRetReliefRelief (limited to the indexed gain when Real).
    qint32 Relief100Percent(bool Real);
    // The gain relieved at 50% of the last GetRetReliefRelief (limited to the indexed gain when Real).
    qint32 Relief50Percent(bool Real);
    float get100Percentage() const { return 100; }
    float get50Percentage() const { return 50; }
    // The first band limit for the disposal date, scaled by the qualifying proportion when asked.
    float get100Maximum(bool Proportional);
    // The width of the half-relief band for the disposal date, scaled when asked.
    float get50Maximum(bool Proportional);
    // One sentence on the retirement relief of the disposal.
    QString ExplanationOfBreakdown();

    // Set by the calculation object when its disposal date changes.
    void SetRetirementReliefAllowed(bool Value) { blnRetirementReliefAllowed = Value; }
    // The calculation object these claims belong to (not owned); it reads the claims' total.
    void LinkedAcquisition(const clsAcquisition *Value) { objLinkedAcquisition = Value; }
    const clsAcquisition *LinkedAcquisition() const { return objLinkedAcquisition; }

private:
    float QualifyingProportion() const;
    const clsAssetStatuses *AssetStatuses() const;
    bool WithRetirementRelief() const { return blnSelRetRelief && blnRetirementReliefAllowed; }
    double AllowableForS165() const;

    qint32 lngS165 = 0;
    qint32 lngS260 = 0;
    qint32 lngS152 = 0;
    qint32 lngRetRelief = 0;
    qint32 lngAcqID = 0;
    bool blnSelS165 = false;
    bool blnSelS152 = false;
    bool blnSelS260 = false;
    bool blnGainChanged = false;
    bool blnOvrdGain = false;
    bool blnSelRetRelief = false;
    bool blnSelEntRelief = false;
    vb::Date dtDisposalDate;
    vb::Date dtAcquisitionDate;
    double dblExpenditureSub = 0;
    double dblProceeds = 0;
    double dblIndexedGain = 0;
    double dblPreviousRetRelief = 0;
    double dblPreviousIndexedGain = 0;
    double dblPreviousEntRelief = 0;
    double dblEntreGainToUse = 0;
    double dblEntreBalance = 0;
    double dblRelief100Percent = -1;
    double dblRelief50Percent = -1;
    quint8 bytHoldOverBusinessPercent = 0;
    quint8 bytRollOverBusinessPercent = 0;
    quint8 bytRetirementBusinessPercent = 0;
    bool blnRetirementReliefAllowed = false;
    const clsAcquisition *objLinkedAcquisition = nullptr;
};
