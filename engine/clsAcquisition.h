#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

class frmAcq;
class clsClaims;
class clsAssetStatuses;
class clsExpenditures;
class clsEnhancement;
class clsTaper;
class clsOptimise;
class IndexRows;

/** The candidates of one disposal-date search, in the order tried. */
using OptimiseCollection = QList<std::shared_ptr<clsOptimise>>;

/**
 * One acquisition and its disposal with the whole capital gains chain: net proceeds, allowable
 * expenditure on cost or on the 31 March 1982 value, indexation allowance, indexed gain, gain after
 * relief and losses, taper relief, chargeable gain, taxable gain and tax.
 *
 * The acquisition window owns one as objAcq, binds it with initialise and hands it every input as the
 * user types; each input reruns the steps that depend on it and the display steps write their figures
 * into the window's result labels. Money inputs are texts: a text that is no number stores 0 and
 * clears the input's flag, which is not an error. Database errors of the rate lookups go to the caller;
 * consistency faults show an "Internal Error" box and the calculation goes on.
 */
class clsAcquisition {
public:
    clsAcquisition();
    ~clsAcquisition();
    clsAcquisition(const clsAcquisition &) = delete;
    clsAcquisition &operator=(const clsAcquisition &) = delete;

    // Change flags of the dialogs, cleared by the main window's save.
    bool blnClaimsChanged = false;
    bool blnExpenditureChanged = false;
    bool blnAssetsChanged = false;
    std::shared_ptr<clsEnhancement> Enhancement;
    std::shared_ptr<clsTaper> Taper;
    // Result labels are written while True; the disposal-date search clears it while it tries dates.
    bool blnDisplay = true;
    // Results of the disposal-date search; empty until the search sets it.
    std::shared_ptr<OptimiseCollection> colOptimised;
    // The rebasing election: gains computed on the 31 March 1982 value.
    bool blnRebase = false;

    // Binds the object to its window, enhancement summing object, database and acquisition ID.
    void initialise(frmAcq *frmIn, std::shared_ptr<clsEnhancement> objEnh, const db::Database &db,
                    qint32 AcquisitionID);

    // Keeps the claims and links them to this object, whose figures and dates they read.
    void TheClaims(std::shared_ptr<clsClaims> Claims);
    const std::shared_ptr<clsClaims> &TheClaims() const { return objClaims; }
    void assets(std::shared_ptr<clsAssetStatuses> clsAssets) { objAssets = std::move(clsAssets); }
    const std::shared_ptr<clsAssetStatuses> &assets() const { return objAssets; }
    void expenditures(std::shared_ptr<clsExpenditures> MyExpenditures) { objExpenditures = std::move(MyExpenditures); }
    const std::shared_ptr<clsExpenditures> &expenditures() const { return objExpenditures; }

    // Money inputs: the let takes the entry box's text and reruns the chain from its step; the get
    // gives "£###,###,##0", or "£0" when the text was no number ("0" for Losses).
    void Proceeds(const QString &Value);
    QString Proceeds() const;
    void AcquisitionCost(const QString &Value);
    QString AcquisitionCost() const;
    void Election1982Value(const QString &Value);
    QString Election1982Value() const;
    // Takes a date, a date text or an array whose element 0 is one; a disposal before a valid
    // acquisition date is kept but not valid. Tells the claims whether retirement relief is allowed.
    void DisposalDate(const vb::Variant &Value);
    // The date while valid, else the empty text.
    vb::Variant DisposalDate() const;
    void IncidentalDisposalCost(const QString &Value);
    QString IncidentalDisposalCost() const;
    // Also sums the enhancement items again and reruns the indexation allowance.
    void acquisitionDate(const vb::Variant &Value);
    vb::Variant acquisitionDate() const;
    void IncidentalAcquisitionCost(const QString &Value);
    QString IncidentalAcquisitionCost() const;
    // The let only stores; every get reruns the taxable gain and the tax.
    void AnnualExemption(const QString &Value);
    QString AnnualExemption();
    void Losses(const QString &Value);
    QString Losses() const;
    void EnhancementSum(double Value);
    double EnhancementSum() const { return dblEnhancementSum; }
    // Sum of the enhancement items dated on or after 31/03/1982.
    void Pre82EnhancementSum(double Value);
    double Pre82EnhancementSum() const { return dblPre82EnhancementSum; }
    // A relief typed over the claims total; the get gives it as plain number text when it is not 0,
    // else the claims total.
    void Relief(const QString &Value);
    QString Relief() const;
    // The tax rate in percent; the let reruns the taxable gain and the tax.
    void Tax(float Value);
    float Tax() const { return sngTax; }
    // Takes the disposal date text and keeps 31 January after the end of its tax year.
    void DueDate(const QString &strDispDate);
    QString DueDate() const;

    double NetProceeds() const;
    // The allowable expenditure on the 31 March 1982 basis (True) or on cost (False).
    double AcquisitionTotal(bool bln1982) const;
    double GainBeforeIndexation(bool bln1982) const;
    double AcquisitionCostAndIncidental() const;
    bool IndexationAllowanceBasedOn1982Value() const;
    // The allowance capped at the gain on the forced basis; both forced is an internal error (0).
    double IndexationAllowanceUsed(bool blnForceNon82, bool blnForce82);
    // The allowance before the cap.
    double IndexationPossible();
    double IndexedGain() const { return dblIndexedGain; }
    double GainBeforeTaper() const;
    double ChargeableGain() const { return dblChargeableGain; }
    // The tax: after a display on two lines, the total of both lines.
    double Pelmar() const;

    void DisplayEnhancementExpenditure();
    void DisplayIndexedGain();
    void DisplayRelief();
    void DisplayTaperRelief();
    // True when acquired before 31/03/1982, except False when the argument and blnRebase are True.
    bool ShouldUse1982Calculation(bool blnElectionRebasingNotValid) const;
    bool FinalResultUsing82Value() const { return lngBasisUsed == 2; }

    // Steps the window also calls to rerun the chain.
    void DisplayAllowableExpenditure();
    void DisplayIndexationAllowance();
    void DisplayChargeableGain();

private:
    double CalculateIndexationAllowance(int intType, double dblGain, bool blnCapAtGain);
    void DisplayNetProceeds();
    void DisplayGainBeforeIndexation(bool bln1982);
    void DisplayGainAfterRelief();
    void DisplayTaxableGain();
    void DisplayTax();
    qint32 BasisUsed() const { return lngBasisUsed; }
    void BasisUsed(qint32 Value);
    double ReliefAmount() const;
    double LineTax() const;
    bool DisplaysLabels() const;

    frmAcq *frmOwner = nullptr;
    double dblProceeds = 0;
    bool blnProceedsSet = false;
    vb::Date dtDisposal;
    bool blnDisposalSet = false;
    double dblIncidentalDisposalCost = 0;
    bool blnIncidentalDisposalCostSet = false;
    double dblAcquisitionCost = 0;
    bool blnAcquisitionCostSet = false;
    vb::Date dtAcquisition;
    bool blnAcquisitionSet = false;
    vb::Date dtDue;
    double dblIncidentalAcquisitionCost = 0;
    bool blnIncidentalAcquisitionCostSet = false;
    double dblAnnualExemption = 0;
    bool blnAnnualExemptionSet = false;
    double dblLosses = 0;
    bool blnLossesSet = false;
    double dblEnhancementSum = 0;
    float sngTax = 0;
    double dblRelief = 0;
    bool blnReliefSet = false;
    db::Database db;
    double dblTaperRelief = 0;
    double dblIndexedGain = 0;
    double dblChargeableGain = 0;
    double dblTaxableGain = 0;
    // Tax of the main line while the last tax display showed two lines (0 otherwise).
    double dblMainLineTax = 0;
    double dblAcquisitionID = 0;
    std::shared_ptr<clsAssetStatuses> objAssets;
    std::shared_ptr<clsExpenditures> objExpenditures;
    std::shared_ptr<clsClaims> objClaims;
    double dblElection1982Value = 0;
    bool blnElection1982ValueSet = false;
    qint32 lngBasisUsed = 0;
    double dblPre82EnhancementSum = 0;
    // The index rows the allowances of this acquisition have read; every input reruns several
    // allowances, and the index does not change while an acquisition is open.
    std::shared_ptr<IndexRows> indexRows;
};
