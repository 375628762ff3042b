// The claims section of the main report: roll-over, hold-over, entrepreneurs' and retirement relief,
// each hidden when it is not claimed.
#include "reports/clsReport.h"

#include "engine/clsClaims.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"

namespace {

// Sheet columns are counted from 1, so C is 3.
constexpr int kColumnC = 3, kColumnD = 4, kColumnE = 5, kColumnF = 6;

// Whole pounds with thousands separators and no currency sign, which the callers put in front:
// 12345 gives "12,345" and 0 gives "0".
QString pounds(double value)
{
    return vb::Format(vb::Variant(value), QStringLiteral("#,##0"));
}

} // namespace

// Fills the sheet selected last, so SelectSheet must have run before. Each relief either gets its
// figures or has its rows hidden. Hiding moves no row, so a position looked up before a HideRows
// call is still right after it.
void clsReport::CreateClaimsSection(clsClaims &objClaims)
{
    workbook::Sheet &sheet = ActiveSheet();
    // Positions come from the template's names at the moment of use, because the enhancement and
    // indexation lines may already have pushed this section down.
    auto rowOf = [&](const char *name) { return sheet.range(QString::fromLatin1(name)).row(); };
    auto set = [&](const char *name, const vb::Variant &value) { sheet.range(QString::fromLatin1(name)).setValue(value); };

    if (objClaims.selS152()) {
        const int row = rowOf("s152Start");
        sheet.cells(row, kColumnC).setValue(objClaims.s152());
        // The percentage is held as a whole number and passed on as a fraction: 75 becomes 0.75.
        sheet.cells(row, kColumnD).setValue(objClaims.getS152Relief(objClaims.RollOverBusinessPercent() / 100.0));
    } else {
        HideRows(rowOf("s152Start") - 1, rowOf("s152Start"));
    }

    if (objClaims.selS165()) {
        const int row = rowOf("s165Start");
        const double relief = objClaims.getS165Relief();
        sheet.cells(row, kColumnC).setValue(objClaims.s165());
        sheet.cells(row, kColumnD).setValue(relief);
        sheet.cells(row, kColumnE).setValue(objClaims.HoldOverBusinessPercent() / 100.0);
        // Column F is the part of the relief that counts: with 80 per cent and a relief of 10,000,
        // E gets 0.8 and F gets 8,000.
        sheet.cells(row, kColumnF).setValue(objClaims.HoldOverBusinessPercent() / 100.0 * relief);
    } else {
        // A last row of 0 makes HideRows hide this one row. The row above serves both hold-over
        // lines, so it is dealt with in the s260 branch below, once both choices are known.
        HideRows(rowOf("s165Start"), 0);
    }

    if (objClaims.selS260()) {
        const int row = rowOf("s260Start");
        const double relief = objClaims.getS260Relief();
        sheet.cells(row, kColumnC).setValue(objClaims.s260());
        sheet.cells(row, kColumnD).setValue(relief);
        // No business percentage applies here, so F repeats the relief in full.
        sheet.cells(row, kColumnE).setValue(QStringLiteral("N/A"));
        sheet.cells(row, kColumnF).setValue(relief);
    } else {
        HideRows(rowOf("s260Start"), 0);
        if (!objClaims.selS165())
            HideRows(rowOf("s165Start") - 1, 0);
    }

    if (objClaims.selEntRelief()) {
        set("PrevEntRelief", objClaims.PreviousEntRelief());
        set("EntreGainToUse", objClaims.EntreGainToUse());
        set("EntreBalance", objClaims.EntreBalance());
    } else {
        HideRows(rowOf("PrevEntRelief") - 1, rowOf("PrevEntRelief"));
    }

    // Both conditions must hold for the retirement lines to be written. This branch leaves the
    // method, so a section added after it would be skipped whenever the relief is not claimed.
    if (!objClaims.RetirementReliefAllowed() || !objClaims.selRetRelief()) {
        HideRows(rowOf("RetRel100") - 1, rowOf("RetTot"));
        return;
    }
    set("RetRel100", vb::Variant(vb::singleText(objClaims.get100Percentage()) + QStringLiteral("% Relief on £")
                                 + pounds(objClaims.Relief100Percent(true)) + QStringLiteral(" to a maximum of £")
                                 + pounds(objClaims.get100Maximum(true)) + QStringLiteral(" gives a relief of £")
                                 + pounds(objClaims.Relief100Percent(true))));
    set("RetRel50", vb::Variant(vb::singleText(objClaims.get50Percentage()) + QStringLiteral("% Relief on £")
                                + pounds(objClaims.Relief50Percent(true)) + QStringLiteral(" to a maximum of £")
                                + pounds(objClaims.get50Maximum(true)) + QStringLiteral(" gives a relief of £")
                                + pounds(objClaims.Relief50Percent(true) / 2.0)));
    set("RetRelPrevRel", objClaims.PreviousRetRelief());
    // The name supplies the row here, and the amount goes into column C of it.
    sheet.cells(rowOf("RetRelPIG"), kColumnC).setValue(objClaims.PreviousIndexedGain());
    set("RetBProp", objClaims.RetirementBusinessPercent() / 100.0);
    set("RetTot", objClaims.GetRetReliefRelief());
}
