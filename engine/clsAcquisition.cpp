/*
 * Turns the entered money and dates of one acquisition into its gain, reliefs and tax, and writes
 * the figures to the form's labels. The setters for proceeds and costs store a value and start a
 * chain that runs through the expenditure, the gain before indexation and the allowance to the
 * indexed gain. A change of basis there reruns it from the expenditure. Taper relief, chargeable
 * gain, taxable gain and tax form a second chain, which the first does not start:
 * DisplayTaperRelief must be called afterwards, as it works from dblIndexedGain. Steps share their
 * figures through fields, so their order matters.
 */
#include "engine/clsAcquisition.h"


#include "activestate/clsActiveDetails.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "engine/clsEnhancement.h"
#include "engine/clsExpenditures.h"
#include "engine/clsIndexation.h"
#include "engine/clsTaper.h"
#include "engine/IndexRows.h"
#include "engine/RateTables.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/Format.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interaction.h"
#include "startup/modSetupGlobal.h"

#include <cmath>

using modSetupGlobal::blnNoTaper;
using modSetupGlobal::blnPost2008;

namespace {

// 31/03/1982: the rebasing date.
constexpr double kMarch1982 = 30041;
// 22/06/2010: the last disposal date with a single tax line.
constexpr double kLastSingleRateDay = 40351;
// CalculateIndexationAllowance: no gain given.
constexpr double kNoGainGiven = -0.1;
// A basis change reruns the chain inside itself; deeper than this it stops rerunning, so that
// bases that keep choosing each other cannot recurse without end.
constexpr int kMaxBasisReruns = 4;

const QString kMoneyMask = QStringLiteral("£###,###,##0");

QString money(double value)
{
    return vb::Format(value, kMoneyMask);
}

// Whole pounds, a half to the even pound.
double rounded(double value)
{
    return vb::Round(value, 0);
}

// Drops the time of day, so that two times on one date compare as equal.
double wholeDay(vb::Date date)
{
    return std::floor(date.serial);
}

// Reads an entry box's text: the number and whether it was one.
std::pair<double, bool> moneyInput(const QString &text)
{
    // Text that is no finite number gives 0 and false. The setters store both, so sums can use the
    // amount without testing the flag.
    const std::optional<double> number = vb::parseNumericText(text);
    if (!number || !std::isfinite(*number))
        return {0.0, false};
    return {*number, true};
}

// A label's figure read back as a number (0 when it is not one, such as "n/a").
double labelFigure(const QString &caption)
{
    const std::optional<double> number = vb::parseNumericText(caption);
    return number ? *number : 0.0;
}

// Takes a date, or text that reads as one; other types give nothing.
std::optional<vb::Date> asDate(const vb::Variant &value)
{
    if (value.type() == vb::VarType::Date)
        return value.get<vb::Date>();
    if (value.isString())
        return vb::readDateText(value.get<QString>());
    return std::nullopt;
}

void internalError(const QString &text)
{
    ui::MsgBox(text, ui::vbCritical, QStringLiteral("Internal Error"));
}

// Shared by all acquisitions: BasisUsed counts its nested reruns here and takes each one off again
// when it ends.
int basisRerunDepth = 0;

} // namespace

clsAcquisition::clsAcquisition()
    : Taper(std::make_shared<clsTaper>()),
      indexRows(std::make_shared<IndexRows>())
{
}

clsAcquisition::~clsAcquisition() = default;

void clsAcquisition::initialise(frmAcq *frmIn, std::shared_ptr<clsEnhancement> objEnh, const db::Database &database,
                                qint32 AcquisitionID)
{
    frmOwner = frmIn;
    Enhancement = std::move(objEnh);
    db = database;
    // Rows are kept by year alone, so a fresh store is needed, or figures read from the former
    // database would be used for the new one.
    indexRows = std::make_shared<IndexRows>();
    dblAcquisitionID = AcquisitionID;
    if (Taper)
        Taper->SetDatabase(db);
}

void clsAcquisition::TheClaims(std::shared_ptr<clsClaims> Claims)
{
    // A null pointer drops the claims; Relief() then has only the entered figure to give.
    objClaims = std::move(Claims);
    if (objClaims)
        objClaims->LinkedAcquisition(this);
}

// ---- Money inputs ----

void clsAcquisition::Proceeds(const QString &Value)
{
    std::tie(dblProceeds, blnProceedsSet) = moneyInput(Value);
    DisplayNetProceeds();
}

QString clsAcquisition::Proceeds() const
{
    return blnProceedsSet ? money(dblProceeds) : QStringLiteral("£0");
}

void clsAcquisition::AcquisitionCost(const QString &Value)
{
    std::tie(dblAcquisitionCost, blnAcquisitionCostSet) = moneyInput(Value);
    DisplayAllowableExpenditure();
}

QString clsAcquisition::AcquisitionCost() const
{
    return blnAcquisitionCostSet ? money(dblAcquisitionCost) : QStringLiteral("£0");
}

void clsAcquisition::Election1982Value(const QString &Value)
{
    // The flag matters besides the amount: from 06/04/2008 AcquisitionTotal uses it to tell
    // whether the cost is a 1982 value.
    std::tie(dblElection1982Value, blnElection1982ValueSet) = moneyInput(Value);
    DisplayAllowableExpenditure();
}

QString clsAcquisition::Election1982Value() const
{
    return blnElection1982ValueSet ? money(dblElection1982Value) : QStringLiteral("£0");
}

void clsAcquisition::IncidentalDisposalCost(const QString &Value)
{
    std::tie(dblIncidentalDisposalCost, blnIncidentalDisposalCostSet) = moneyInput(Value);
    DisplayNetProceeds();
}

QString clsAcquisition::IncidentalDisposalCost() const
{
    return blnIncidentalDisposalCostSet ? money(dblIncidentalDisposalCost) : QStringLiteral("£0");
}

void clsAcquisition::IncidentalAcquisitionCost(const QString &Value)
{
    std::tie(dblIncidentalAcquisitionCost, blnIncidentalAcquisitionCostSet) = moneyInput(Value);
    DisplayAllowableExpenditure();
}

QString clsAcquisition::IncidentalAcquisitionCost() const
{
    return blnIncidentalAcquisitionCostSet ? money(dblIncidentalAcquisitionCost) : QStringLiteral("£0");
}

void clsAcquisition::AnnualExemption(const QString &Value)
{
    std::tie(dblAnnualExemption, blnAnnualExemptionSet) = moneyInput(Value);
}

// Reading the exemption also recalculates the taxable gain and the tax, because the setter only
// stores the amount. That is why this getter is not const.
QString clsAcquisition::AnnualExemption()
{
    const QString text = blnAnnualExemptionSet ? money(dblAnnualExemption) : QStringLiteral("£0");
    DisplayTaxableGain();
    return text;
}

void clsAcquisition::Losses(const QString &Value)
{
    std::tie(dblLosses, blnLossesSet) = moneyInput(Value);
    // Only the gain before taper is shown anew here; taper, chargeable gain and tax follow when
    // DisplayTaperRelief next runs.
    DisplayGainAfterRelief();
}

QString clsAcquisition::Losses() const
{
    return blnLossesSet ? money(dblLosses) : QStringLiteral("0");
}

void clsAcquisition::EnhancementSum(double Value)
{
    dblEnhancementSum = Value;
    DisplayEnhancementExpenditure();
}

void clsAcquisition::Pre82EnhancementSum(double Value)
{
    dblPre82EnhancementSum = Value;
    DisplayEnhancementExpenditure();
}

void clsAcquisition::Relief(const QString &Value)
{
    std::tie(dblRelief, blnReliefSet) = moneyInput(Value);
    DisplayGainAfterRelief();
}

QString clsAcquisition::Relief() const
{
    const double total = objClaims ? objClaims->GetTotal() : 0.0;
    // An entered relief replaces the claims total and is not added to it. With claims of 5,000, an
    // entry of 3,000 gives 3000, while an entry of 0 counts as none and gives 5000.
    return vb::CStr(dblRelief != 0 ? dblRelief : total);
}

void clsAcquisition::Tax(float Value)
{
    sngTax = Value;
    DisplayTaxableGain();
}

// ---- Dates ----

void clsAcquisition::DisposalDate(const vb::Variant &Value)
{
    // An array stands for its first element. An empty array is passed on as it is and gives no
    // date below.
    const vb::Variant &given = Value.isArray() && !Value.get<std::vector<vb::Variant>>().empty()
                                   ? Value.get<std::vector<vb::Variant>>().front()
                                   : Value;
    const std::optional<vb::Date> date = asDate(given);
    if (!date) {
        blnDisposalSet = false;
        return;
    }
    // The field is set before the order of the dates is checked, so after a refusal it holds a
    // date that does not count: test blnDisposalSet before using it. A disposal on the day of
    // acquisition is accepted.
    dtDisposal = *date;
    if (blnAcquisitionSet && wholeDay(dtDisposal) < wholeDay(dtAcquisition)) {
        blnDisposalSet = false;
        return;
    }

    // Retirement relief ended with the last period of tblRetirement. These claims are this
    // acquisition's own, whichever window is active.
    db::Database database = db.IsOpen() || !modSetupGlobal::objActiveDetails ? db : modSetupGlobal::objActiveDetails->dbMain;
    if (database.IsOpen()) {
        const RateTable &bands = RateTables::rows(database.Name(), QStringLiteral("tblRetirement"), [&] { return database; });
        // Allowed up to the latest end of a period, and always while no period has an end.
        bool anyEnd = false;
        bool withinOne = false;
        for (const auto &row : bands.rows) {
            const vb::Variant &end = bands.value(row, QStringLiteral("toDate"));
            if (end.isNull())
                continue;
            anyEnd = true;
            // With periods ending on days 100 and 200, a disposal on day 150 fails the first test
            // and passes the second, so relief is allowed; on day 201 both fail and it is not.
            if (wholeDay(dtDisposal) <= wholeDay(vb::CDate(end))) {
                withinOne = true;
                break;
            }
        }
        const bool allowed = !anyEnd || withinOne;
        if (objClaims)
            objClaims->SetRetirementReliefAllowed(allowed);
    }
    // No Display method is called here, so the caller has to run the chains for the new date to
    // show in the figures.
    blnDisposalSet = true;
}

vb::Variant clsAcquisition::DisposalDate() const
{
    // An unset date is returned as an empty string, so callers test the type, as DisplayTax does.
    return blnDisposalSet ? vb::Variant(dtDisposal) : vb::Variant(QString());
}

void clsAcquisition::acquisitionDate(const vb::Variant &Value)
{
    const std::optional<vb::Date> date = asDate(Value);
    if (date) {
        dtAcquisition = *date;
        // A date later than a valid disposal date is stored but marked as not set; the same day is
        // accepted.
        blnAcquisitionSet = !(blnDisposalSet && wholeDay(dtAcquisition) > wholeDay(dtDisposal));
    } else {
        blnAcquisitionSet = false;
    }
    // The enhancement sums are redone first, so that the chain below runs after them.
    if (Enhancement && objExpenditures)
        Enhancement->PerformSumCalculation(*objExpenditures);
    DisplayIndexationAllowance();
}

vb::Variant clsAcquisition::acquisitionDate() const
{
    return blnAcquisitionSet ? vb::Variant(dtAcquisition) : vb::Variant(QString());
}

void clsAcquisition::DueDate(const QString &strDispDate)
{
    // Text that is no date leaves the earlier due date in place.
    const std::optional<vb::Date> date = vb::readDateText(strDispDate.trimmed());
    if (!date)
        return;
    const QString s = vb::Format(*date, QStringLiteral("dd/mm/yyyy"));
    const int day = s.left(2).toInt();
    const int month = s.mid(3, 2).toInt();
    const int year = s.right(4).toInt();
    // The tax year ends on 5 April; the tax is due on the 31 January after it.
    const bool beforeNewTaxYear = month < 4 || (month == 4 && day < 6);
    // A disposal on 05/04/2010 gives 31/01/2011; one day later, on 06/04/2010, the new tax year
    // has begun and it gives 31/01/2012.
    dtDue = *vb::readDateText(QStringLiteral("31/01/%1").arg(beforeNewTaxYear ? year + 1 : year + 2));
}

QString clsAcquisition::DueDate() const
{
    return vb::CStr(dtDue);
}

// ---- Derived values ----

bool clsAcquisition::ShouldUse1982Calculation(bool blnElectionRebasingNotValid) const
{
    // Callers that pass true want to know whether there is a choice between cost and 1982 value.
    // Rebasing takes that choice away, so the answer is then no, whatever the date.
    if (blnElectionRebasingNotValid && blnRebase)
        return false;
    // An acquisition on 31/03/1982 itself is not before the rebasing date and gives false.
    return wholeDay(dtAcquisition) < kMarch1982;
}

double clsAcquisition::NetProceeds() const
{
    return dblProceeds - dblIncidentalDisposalCost;
}

double clsAcquisition::AcquisitionCostAndIncidental() const
{
    return dblAcquisitionCost + dblIncidentalAcquisitionCost;
}

double clsAcquisition::AcquisitionTotal(bool bln1982) const
{
    // S is false whenever blnRebase is set, so the test below comes to this: the 1982 value is
    // used when rebasing applies, or when the caller asks for it and the acquisition is old
    // enough.
    const bool S = ShouldUse1982Calculation(true);
    // Incidental costs are left out on the 1982 basis. With a cost of 10,000, incidentals of 500
    // and enhancements of 2,000 the cost basis gives 12,500; a 1982 value of 20,000 with 1,000 in
    // dblPre82EnhancementSum gives 21,000.
    if (((S && bln1982) || (!S && blnRebase)) && !blnPost2008)
        return dblElection1982Value + dblPre82EnhancementSum;
    // From 06/04/2008 the window passes an entered 31 March 1982 value as the cost: the items
    // before that date are part of the value, so only the later ones are added to it.
    const bool costIs1982Value = blnPost2008 && blnElection1982ValueSet && ShouldUse1982Calculation(false);
    return dblAcquisitionCost + dblIncidentalAcquisitionCost
           + (costIs1982Value ? dblPre82EnhancementSum : dblEnhancementSum);
}

double clsAcquisition::GainBeforeIndexation(bool bln1982) const
{
    return NetProceeds() - AcquisitionTotal(bln1982);
}

// Says whether the 1982 value with its enhancements is higher than the cost with its own. Equal
// totals stay with the cost, and so does an acquisition without a valid disposal date.
bool clsAcquisition::IndexationAllowanceBasedOn1982Value() const
{
    return blnDisposalSet && ShouldUse1982Calculation(true)
           && dblAcquisitionCost + dblIncidentalAcquisitionCost + dblEnhancementSum
                  < dblElection1982Value + dblPre82EnhancementSum;
}

double clsAcquisition::CalculateIndexationAllowance(int intType, double dblGain, bool blnCapAtGain)
{
    if (!blnDisposalSet || blnPost2008 || !db.IsOpen())
        return 0;
    clsIndexation indexation;
    // A new calculation object is made for each call; sharing the rows keeps it from reading the
    // index table again each time.
    indexation.ShareIndexRows(indexRows);
    // Passing false ignores rebasing here: an acquisition before 31/03/1982 is indexed from that
    // day in either case, and rebasing only decides the amount.
    if (ShouldUse1982Calculation(false)) {
        // Type 0 picks the higher base, type 1 forces the 1982 value and type 2 forces the cost.
        const bool on1982 = intType == 0 ? IndexationAllowanceBasedOn1982Value() : intType == 1;
        const double amount = on1982 || blnRebase ? dblElection1982Value
                                                  : dblAcquisitionCost + dblIncidentalAcquisitionCost;
        indexation.SetDetails(db, Enhancement.get(), dtDisposal, amount, vb::Date(kMarch1982),
                              objExpenditures.get(), true);
    } else {
        indexation.SetDetails(db, Enhancement.get(), dtDisposal, dblAcquisitionCost + dblIncidentalAcquisitionCost,
                              blnAcquisitionSet ? dtAcquisition : vb::Date(0), objExpenditures.get(), false);
    }
    indexation.SetIndexationAllowance();
    const double A = indexation.dblIndexationEndValue;
    if (!blnCapAtGain)
        return A;
    // The gain to cap at follows the stored basis when the caller gives none. The exact comparison
    // works because callers pass the constant itself.
    const double G = dblGain == kNoGainGiven ? GainBeforeIndexation(lngBasisUsed == 2) : dblGain;
    // The allowance may reduce a gain to nothing but may not create or enlarge a loss. An
    // allowance of 7,000 gives 7,000 against a gain of 9,000, 5,000 against a gain of 5,000, and 0
    // against a loss of 300.
    if (G < 0)
        return 0;
    if (G - A < 0)
        return G;
    return A;
}

double clsAcquisition::IndexationAllowanceUsed(bool blnForceNon82, bool blnForce82)
{
    // The two forced bases exclude each other; asking for both shows a message and returns 0. With
    // neither, the amounts decide the base and the stored basis decides the cap.
    if (blnForceNon82 && blnForce82) {
        internalError(QStringLiteral("Cannot force pre and post 82 values"));
        return 0;
    }
    if (blnForceNon82)
        return CalculateIndexationAllowance(2, GainBeforeIndexation(false), true);
    if (blnForce82)
        return CalculateIndexationAllowance(1, GainBeforeIndexation(true), true);
    return CalculateIndexationAllowance(0, kNoGainGiven, true);
}

// The allowance without the cap, so it may be larger than the gain. DisplayIndexedGain uses it to
// see whether the full allowance would cancel the cost gain.
double clsAcquisition::IndexationPossible()
{
    return CalculateIndexationAllowance(0, kNoGainGiven, false);
}

double clsAcquisition::ReliefAmount() const
{
    // Goes through Relief(), so the choice between the entered relief and the claims total is made
    // in one place.
    return labelFigure(Relief());
}

double clsAcquisition::GainBeforeTaper() const
{
    const double R = ReliefAmount();
    // Needs an up-to-date dblIndexedGain. An indexed gain of 10,000 less relief of 3,000 and
    // losses of 2,000 leaves 5,000; with losses of 8,000 the result would be negative and 0 is
    // returned.
    if (dblIndexedGain - R - dblLosses > 0) {
        const double V = blnPost2008 ? GainBeforeIndexation(false) : dblIndexedGain;
        return rounded(V) - rounded(R) - dblLosses;
    }
    return 0;
}

// Works on whatever rate and taxable gain the fields hold at the time. DisplayTax relies on this,
// setting both fields before each line it shows: 10 and 20,000 give about 2,000.
double clsAcquisition::LineTax() const
{
    // The rate divided in single precision, as the runtime divides a Single by an Integer.
    return static_cast<double>(sngTax / 100.0f) * dblTaxableGain;
}

// The second term is non-zero only after DisplayTax has split the gain over two rates; otherwise
// the one line is the total.
double clsAcquisition::Pelmar() const
{
    return LineTax() + dblMainLineTax;
}

void clsAcquisition::BasisUsed(qint32 Value)
{
    if (Value == lngBasisUsed)
        return;
    // Stored before the rerun, so that the nested chain sees the new basis and stops at the test
    // above when it chooses the same one.
    lngBasisUsed = Value;
    // At the depth limit the new basis is still kept; only the rerun is left out.
    if (basisRerunDepth >= kMaxBasisReruns)
        return;
    ++basisRerunDepth;
    try {
        DisplayAllowableExpenditure();
    } catch (...) {
        // Without this the count would stay raised after an error, and later basis changes would
        // stop rerunning the chain.
        --basisRerunDepth;
        throw;
    }
    --basisRerunDepth;
}

bool clsAcquisition::DisplaysLabels() const
{
    return blnDisplay && frmOwner;
}

// ---- The chain ----

void clsAcquisition::DisplayNetProceeds()
{
    if (frmOwner)
        frmOwner->lblNetProceeds[1].setCaption(money(NetProceeds()));
    DisplayAllowableExpenditure();
}

void clsAcquisition::DisplayEnhancementExpenditure()
{
    if (frmOwner && Enhancement)
        frmOwner->lblEnhancementExpenditure.setCaption(Enhancement->Sum());
    DisplayAllowableExpenditure();
}

void clsAcquisition::DisplayAllowableExpenditure()
{
    // Under rebasing the flag stays false, because AcquisitionTotal then picks the 1982 value by
    // itself.
    const bool b = BasisUsed() == 2 && !blnRebase;
    if (frmOwner)
        frmOwner->lblAcqSubTotal[1].setCaption(money(AcquisitionTotal(b)));
    DisplayGainBeforeIndexation(b);
}

void clsAcquisition::DisplayGainBeforeIndexation(bool bln1982)
{
    if (frmOwner)
        frmOwner->lblGainB4IndexAllow[1].setCaption(money(GainBeforeIndexation(bln1982)));
    DisplayIndexationAllowance();
}

void clsAcquisition::DisplayIndexationAllowance()
{
    if (DisplaysLabels()) {
        // The gain is read back from the label that DisplayGainBeforeIndexation wrote, so that
        // step has to come first. A gain that rounds to less than £1 shows "n/a".
        const double g = vb::Round(labelFigure(frmOwner->lblGainB4IndexAllow[1].Caption()), 0);
        if (g >= 1 && !blnPost2008)
            frmOwner->lblIndexationAllowance[1].setCaption(money(CalculateIndexationAllowance(0, kNoGainGiven, true)));
        else
            frmOwner->lblIndexationAllowance[1].setCaption(QStringLiteral("n/a"));
    }
    DisplayIndexedGain();
}

void clsAcquisition::DisplayIndexedGain()
{
    const bool S = ShouldUse1982Calculation(true);
    const double A = CalculateIndexationAllowance(0, kNoGainGiven, true);
    // Both candidates are worked out before BasisUsed is called, since that call may run this
    // method again inside itself. The outer run then carries on with its own figures and sets
    // dblIndexedGain last.
    const double IGc = GainBeforeIndexation(false) - A;
    double IG = IGc;
    if (S) {
        // The allowance is the same for both bases: it depends on the stored basis only.
        const double IG82 = GainBeforeIndexation(true) - A;
        // Two losses are compared by size, so the smaller loss wins: -1,000 is chosen over -4,000.
        // Otherwise the lower figure wins: 3,000 over 8,000, or -500 over 2,000.
        const bool smaller82 = IGc < 0 && IG82 < 0 ? -IG82 < -IGc : IG82 < IGc;
        // A cost gain that rounds to 0 keeps the cost basis, whatever the 1982 value gives.
        if (rounded(IGc) != 0 && smaller82) {
            BasisUsed(2);
            IG = IG82;
            if (rounded(GainBeforeIndexation(false) - IndexationPossible()) == 0)
                BasisUsed(1);
        } else {
            BasisUsed(1);
            IG = IGc;
        }
    } else {
        // Basis 0 means that there was no choice: the acquisition was not before 31/03/1982, or it
        // is rebased.
        BasisUsed(0);
    }
    // A loss is stored as 0, so the later steps never see a negative indexed gain.
    dblIndexedGain = IG < 0 || rounded(IG) == 0 ? 0 : rounded(IG);

    if (!DisplaysLabels())
        return;
    frmOwner->lblIndexGain[1].setCaption(money(dblIndexedGain));
    // The cost labels show the base that was chosen, so basis 2 puts the 1982 value where the cost
    // stood. Basis 0 leaves these labels as they are.
    if (lngBasisUsed == 1) {
        frmOwner->lblAcquisitionCost[1].setCaption(AcquisitionCost());
        frmOwner->lblIncidentalAcquisitionCosts[1].setCaption(IncidentalAcquisitionCost());
    } else if (lngBasisUsed == 2) {
        frmOwner->lblAcquisitionCost[1].setCaption(Election1982Value());
        frmOwner->lblIncidentalAcquisitionCosts[1].setCaption(QStringLiteral("£0"));
        dblIncidentalAcquisitionCost = 0;
    }
}

void clsAcquisition::DisplayRelief()
{
    DisplayGainAfterRelief();
}

void clsAcquisition::DisplayGainAfterRelief()
{
    const double R = ReliefAmount();
    const double x = dblIndexedGain - R;
    if (!DisplaysLabels())
        return;
    // Relief equal to the whole indexed gain, such as 10,000 against 10,000, shows "0".
    if (x > 0) {
        const double V = blnPost2008 ? GainBeforeIndexation(false) : dblIndexedGain;
        frmOwner->lblGainBeforeTaper[1].setCaption(vb::Format(V - R - dblLosses, QStringLiteral("£#,##0")));
    } else {
        frmOwner->lblGainBeforeTaper[1].setCaption(QStringLiteral("0"));
    }
}

void clsAcquisition::DisplayTaperRelief()
{
    const double G = GainBeforeTaper();
    // Cleared first, so that a skipped calculation leaves no relief over from an earlier run.
    dblTaperRelief = 0;
    if (G > 0 && !blnNoTaper && blnAcquisitionSet && blnDisposalSet && objAssets && Taper) {
        // The field goes in holding the gain and is read afterwards as the relief.
        dblTaperRelief = G;
        // The disposal-date search tries dates that the periods must end on.
        if (!blnDisplay && !objAssets->assets().isEmpty())
            objAssets->assets().last()->DateMax(dtDisposal);
        Taper->CalculateTaperRelief(dblTaperRelief, dblLosses, dtAcquisition, dtDisposal, *objAssets);
    }
    if (DisplaysLabels())
        frmOwner->lblTaperRelief[1].setCaption(money(dblTaperRelief));
    DisplayChargeableGain();
}

void clsAcquisition::DisplayChargeableGain()
{
    // Both figures are rounded before the subtraction, so the result agrees with the whole pounds
    // shown: 10,000 less relief of 7,500 gives 2,500.
    dblChargeableGain = rounded(GainBeforeTaper()) - rounded(dblTaperRelief);
    if (DisplaysLabels())
        frmOwner->lblChargeableGain[1].setCaption(money(dblChargeableGain));
    DisplayTaxableGain();
}

void clsAcquisition::DisplayTaxableGain()
{
    // Cleared on each run, or Pelmar() would go on adding the main-rate tax of an earlier split.
    dblMainLineTax = 0;
    dblTaxableGain = rounded(dblChargeableGain) - rounded(dblAnnualExemption);
    // An exemption larger than the gain is not carried on: 8,000 less 10,100 gives 0.
    if (dblTaxableGain < 0)
        dblTaxableGain = 0;
    // Without labels the run ends here: the taxable gain stays whole and sngTax keeps its value,
    // as the split by rate is done only in DisplayTax.
    if (!DisplaysLabels())
        return;
    frmOwner->lblGainTaxable[1].setCaption(money(dblTaxableGain));
    DisplayTax();
}

void clsAcquisition::DisplayTax()
{
    frmAcq &w = *frmOwner;
    // Without a valid disposal date there is no regime to choose the lines by.
    const vb::Variant D = DisposalDate();
    if (D.type() != vb::VarType::Date)
        return;
    const double IG0 = dblIndexedGain;
    const double E = objClaims ? objClaims->EntreGainToUse() : 0.0;
    const bool claimed = objClaims && objClaims->selEntRelief();
    // C is the part of the chargeable gain outside the relieved gain: 900,000 with 500,000
    // relieved leaves 400,000.
    const double C = dblChargeableGain - E;
    const auto rateFromBox = [&w] { return static_cast<float>(vb::Val(w.cmbTaxRate.Text())); };
    // Reads sngTax and dblTaxableGain when it is called, so the rate has to be set beforehand. It
    // also hides what the other layouts may have left visible.
    const auto showOneLine = [&] {
        w.lblPelmar[1].setCaption(money(LineTax()));
        w.lblPelmar[0].setCaption(QStringLiteral("Pelmar at ") + vb::singleText(sngTax) + QStringLiteral("%"));
        w.lblPelmar10[2].setVisible(false);
        w.lblPelmar10[3].setVisible(false);
        w.lblPelmar[1].setVisible(true);
        w.lblPelmar[0].setVisible(true);
        w.lblDueDate[0].setVisible(true);
        w.lblDueDate[1].setVisible(true);
        w.lblPelmarDue.setVisible(false);
        w.lblPelmar[2].setVisible(false);
    };

    // Up to this day the rate given through Tax() stands and the rate box is not read.
    if (wholeDay(D.get<vb::Date>()) <= kLastSingleRateDay) {
        showOneLine();
    } else if (!claimed) {
        sngTax = rateFromBox();
        showOneLine();
        // The total label is hidden in this layout but is kept equal to the line's tax.
        w.lblPelmar[2].setCaption(w.lblPelmar[1].Caption());
    } else if (E == IG0 || dblAnnualExemption > C) {
        // The whole taxable gain lies within the relieved gain.
        sngTax = 10;
        // One 10% line replaces the ordinary line, and its tax is also the total. With a
        // chargeable gain of 500,000, all of it relieved, and an exemption of 10,100, the line
        // shows 489,900 and a tax of 48,990.
        w.lblPelmar[1].setVisible(false);
        w.lblPelmar[0].setVisible(false);
        w.lblPelmar10[2].setCaption(money(dblTaxableGain) + QStringLiteral(" Pelmar at ") + vb::singleText(sngTax)
                                    + QStringLiteral("%"));
        w.lblPelmar10[3].setCaption(money(LineTax()));
        w.lblPelmar10[2].setVisible(true);
        w.lblPelmar10[3].setVisible(true);
        w.lblDueDate[0].setVisible(false);
        w.lblDueDate[1].setVisible(false);
        w.lblPelmarDue.setVisible(true);
        w.lblPelmar[2].setVisible(true);
        w.lblPelmar[2].setCaption(w.lblPelmar10[3].Caption());
    } else if (dblAnnualExemption + IG0 > E) {
        w.lblPelmar10[2].setVisible(true);
        w.lblPelmar10[3].setVisible(true);
        w.lblPelmar[1].setVisible(true);
        w.lblPelmar[0].setVisible(true);
        // The main-rate line comes first, because both lines use the same two fields and the 10%
        // line overwrites them.
        sngTax = rateFromBox();
        // The exemption is taken wholly from the part taxed at the main rate. With C at 400,000
        // and an exemption of 10,100, 389,900 is taxed here; at 28% that is 109,172.
        dblTaxableGain = C - dblAnnualExemption;
        w.lblPelmar[0].setCaption(money(dblTaxableGain) + QStringLiteral(" Pelmar at ") + vb::singleText(sngTax)
                                  + QStringLiteral("%"));
        const double mainLineTax = LineTax();
        w.lblPelmar[1].setCaption(money(mainLineTax));
        sngTax = 10;
        // The relieved gain is taxed in full at 10%: 500,000 gives 50,000, and with 109,172 from
        // the main line the total is 159,172.
        dblTaxableGain = E;
        w.lblPelmar10[2].setCaption(money(dblTaxableGain) + QStringLiteral(" Pelmar at 10%"));
        w.lblPelmar10[3].setCaption(money(LineTax()));
        w.lblDueDate[0].setVisible(false);
        w.lblDueDate[1].setVisible(false);
        w.lblPelmarDue.setVisible(true);
        w.lblPelmar[2].setVisible(true);
        // Adding the captions keeps the total equal to the whole pounds shown above it: taxes of
        // 100.4 and 200.4 show as 100 and 200, and the total as 300 rather than 301.
        w.lblPelmar[2].setCaption(money(labelFigure(w.lblPelmar10[3].Caption()) + labelFigure(w.lblPelmar[1].Caption())));
        // The fields now describe the 10% line; the total stays available through Pelmar.
        dblMainLineTax = mainLineTax;
    }
}
