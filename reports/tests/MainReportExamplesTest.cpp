// The main report of published worked examples stored as saved acquisitions: the working copy read
// back through the workbook layer, every range the report fills compared with the window, and the
// published figures with the rows of the sections that apply or not. Each example names the page
// its figures are printed on.
#include "reports/tests/ReportFixture.h"

#include "entry/frmAcq.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace pelmartest;

namespace {

// A cell placed from a named range: rows below it and columns right of it.
struct Figure {
    // Name of a range in the report workbook, the anchor for the two offsets.
    const char *name;
    // Negative for a row above the anchor: {"s165Start", -1, 1} is the heading over the column to
    // its right.
    int down;
    // Also signed; {"TotalIndex", 0, -4} reads the label four columns to the left of the total.
    int right;
    // The text as the cell displays it, pound sign and decimals included, in UTF-8. An empty
    // string requires a cell that shows nothing, which is how an example proves that a list has no
    // further line.
    const char *text;
};

// One saved acquisition with what its report must show. The tables below fill it by position, so a
// new field belongs at the end with a default, as totalAsText has, or the existing entries no
// longer match.
struct ReportExample {
    // Becomes the last part of the test name, so it may hold only letters, digits and underscores
    // and must not repeat within a table.
    const char *name;
    // Origin of the figures; it is printed with the name when a test fails and takes no part in
    // the comparison.
    const char *source;
    // Read by position in the entries: a name, the acquisition and disposal dates, cost, proceeds,
    // disposal costs, annual exemption, losses, tax rate in percent, dated enhancement items and
    // the asset status periods, marked true for business use. Claims, the 31 March 1982 value and
    // a description may follow.
    ReportTest::Saved saved;
    std::vector<Figure> figures;
    // Rows given as a range's name, with an offset: "s165Start-1" is the row above s165Start.
    std::vector<const char *> hidden;
    // Rows in the same notation that must be visible. A row in neither list is not checked, so a
    // section whose state matters has to be named in one of them.
    std::vector<const char *> shown;
    // With two tax lines the total is the window's text; with one, a number.
    std::optional<bool> totalAsText = {};
};

// GoogleTest finds this overload through the type's namespace and uses it to describe the
// parameter; without it the struct would be dumped as bytes.
void PrintTo(const ReportExample &example, std::ostream *os)
{
    *os << example.name << " (" << example.source << ")";
}

using Claims = ReportTest::Claims;

// The amounts follow from the saved values. For the first entry 180,000 - 2,000 - 80,000 - 20,000
// gives 78,000, and indexation of 47,680 leaves 30,320. In the business taper entry 75% of
// 1,500,000 is 1,125,000; the remaining 375,000 less 9,200 is taxed at 40%, giving 146,320. In the
// hold-over entry the consideration exceeds the cost by 100,000, which stays chargeable out of
// 250,000, so 150,000 is held over. Under partial reinvestment 20,000 of the proceeds is not
// reinvested and stays chargeable, so 40,000 of the 60,000 gain is relieved.
const std::vector<ReportExample> kExamples = {
    {"IndexationFrozenAtApril1998",
     "HMRC Capital Gains Manual CG17318, \"Indexation: from 6/4/88 example: indexation allowance\", "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg17318; no non-business taper in 1999-00: "
     "Hansard HC Deb 17 December 2001 vol 377 c28W",
     {"Indexation to April 1998", "15/06/1987", "15/09/1999", 80000, 180000, 2000, 0, 0, 40, {{"15/07/1998", 20000}},
      {{false, "15/06/1987", "15/09/1999"}}},
     {{"NetProceeds", 0, 0, "£178,000"},
      {"AcqCost", 0, 0, "£80,000"},
      {"TotalEnExp", 0, 0, "£20,000"},
      {"EnExpStart", 0, 0, "15/07/1998"},
      {"EnExpStart", 0, 1, "£20,000"},
      {"EnExpStart", 1, 0, ""},
      {"ExpSub", 0, 0, "£100,000"},
      {"GainB4IA", 0, 0, "£78,000"},
      // 80,000 at 0.596; the enhancement after March 1998 earns nothing and has no line.
      {"IndexStart", 0, 0, "Acquisition"},
      {"IndexStart", 0, 1, "£80,000"},
      {"IndexStart", 0, 2, "15/06/1987"},
      {"IndexStart", 0, 3, "0.596"},
      {"IndexStart", 0, 4, "£47,680"},
      {"IndexStart", 1, 0, ""},
      {"TotalIndex", 0, -4, "Total Indexation (06/87 to 04/98)"},
      {"TotalIndex", 0, 0, "£47,680"},
      {"TotalIndexGain", 0, 0, "£30,320"},
      {"IndexComments", 0, 0, ""},
      {"PropNB", 0, 0, "100.00%"},
      {"NBGainRelieved", 0, 0, "0.00%"},
      {"NBGainRel", 0, 0, "£0"},
      {"PropNB", -1, -1, "Non-Business Relief (Period 15/06/1987 to 15/09/1999)"},
      {"PropB", -1, -1, "Business Relief ()"}},
     {"PropB-1", "PropB+6", "s152Start-1", "s152Start", "s165Start-1", "s165Start", "s260Start", "PrevEntRelief-1",
      "PrevEntRelief", "RetRel100-1", "RetTot", "Pelmar1", "PelmarTOT"},
     {"EnExpStart-1", "EnExpStart", "TotalEnExp", "IndexStart-2", "IndexStart", "TotalIndexGain+1", "TaperReliefStart",
      "PropNB-1", "PropNB+6", "TotalTaper", "Pelmar"}},
    {"BusinessTaperBefore2008",
     "docstoc \"Capital Gains Tax Comparison\", scenario 1 (ii), http://www.docstoc.com/docs/82678825/comparison",
     // Retirement relief claimed, but it ended on 05/04/2003.
     {"Business taper", "05/04/2003", "05/04/2008", 500000, 2000000, 0, 9200, 0, 40, {},
      {{true, "05/04/2003", "05/04/2008"}}, Claims{.selRetRelief = true}},
     {{"NetProceeds", 0, 0, "£2,000,000"},
      {"GainB4IA", 0, 0, "£1,500,000"},
      {"TotalTaper", 0, 0, "£1,125,000"},
      {"PropB", 0, 0, "100.00%"},
      {"BGainRelieved", 0, 0, "75.00%"},
      {"BActualGain", 0, 0, "75.00%"},
      {"BGainRel", 0, 0, "£1,125,000"},
      {"PropB", -1, -1, "Business Relief (Period 05/04/2003 to 05/04/2008)"},
      {"PropNB", -1, -1, "Non-Business Relief ()"},
      {"ChargeGain", 0, 0, "£375,000"},
      {"LessAnnualEx", 0, 0, "£9,200"},
      {"GainTax", 0, 0, "£365,800"},
      {"Pelmar", 0, 0, "£146,320"},
      {"PelmarTax", 0, 0, "Pelmar at 40%"}},
     {"EnExpStart-1", "TotalEnExp", "IndexStart-2", "IndexStart", "TotalIndexGain+1", "PropNB-1", "PropNB+6",
      "RetRel100-1", "RetRel100", "RetTot", "Pelmar1", "PelmarTOT"},
     {"TaperReliefStart", "PropB-1", "PropB+6", "TotalTaper", "Pelmar"}},
    {"LongHeldMixedHolding2001",
     "Hansard HC Deb 17 December 2001 vol 377 c28W (Dawn Primarolo), \"Taper Relief\": for 2001-02, 50 per cent "
     "chargeable for long held business assets and 90 per cent for non-business assets, "
     "https://api.parliament.uk/historic-hansard/written_answers/2001/dec/17/taper-relief",
     // From 06/04/1998 to the disposal, 1,275 days: 910 of business use, 365 of other.
     {"Mixed holding", "01/01/1995", "01/10/2001", 100000, 200000, 0, 7500, 1000, 40, {},
      {{true, "01/01/1995", "05/04/2000"}, {false, "06/04/2000", "05/04/2001"}, {true, "06/04/2001", "01/10/2001"}}},
     {{"BGainRelieved", 0, 0, "50.00%"},
      {"NBGainRelieved", 0, 0, "10.00%"},
      {"PropB", 0, 0, "71.37%"},
      {"PropNB", 0, 0, "28.63%"},
      // The losses go first against the part relieved at the lower rate.
      {"LossesB", 0, 0, "-"},
      {"LossesNB", 0, 0, "£1,000"},
      {"PropB", -1, -1, "Business Relief (Period 01/01/1995 to 05/04/2000, 06/04/2001 to 01/10/2001)"},
      {"PropNB", -1, -1, "Non-Business Relief (Period 06/04/2000 to 05/04/2001)"}},
     {"Pelmar1", "PelmarTOT"},
     {"TaperReliefStart", "PropB-1", "PropB+6", "PropNB-1", "PropNB+6", "TotalTaper"}},
    {"EntrepreneursReliefFrom23June2010",
     "HMRC Capital Gains Manual CG64130, \"Entrepreneurs' Relief: calculation of the relief - examples\", example 1 "
     "(the whole gain charged at 10%), https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg64130",
     {"Entrepreneurs' relief", "01/06/2008", "01/07/2010", 0, 30000, 0, 0, 0, 28, {}, {{true, "01/06/2008", "01/07/2010"}},
      Claims{.selEntRelief = true, .entreGainToUse = 30000}},
     {{"ChargeGain", 0, 0, "£30,000"},
      {"GainTax", 0, 0, "£30,000"},
      {"TotalIndex", 0, 0, "n/a"},
      // No taper after 05/04/2008: the section is hidden, but written all the same.
      {"PropB", 0, 0, "100.00%"},
      {"PropB", -1, -1, "Business Relief (Period 01/06/2008 to 01/07/2010)"},
      {"EntreGainToUse", 0, 0, "£30,000"},
      {"PrevEntRelief", 0, 0, "£0"},
      {"Pelmar", 0, 0, "£3,000"},
      {"PelmarTax", 0, 0, "Pelmar at 10% on £30,000 "},
      {"PelmarTOT", 0, 0, "£3,000"},
      {"PelmarTOTDUE", 0, 0, "Total Pelmar due"}},
     {"TaperReliefStart", "TotalTaper", "s152Start", "s165Start-1", "s260Start", "RetRel100-1", "RetTot", "Pelmar1"},
     {"IndexStart", "TotalIndex", "PrevEntRelief-1", "PrevEntRelief", "Pelmar", "PelmarTOT"}},
    {"ConsiderationAboveCostRestrictsHoldOver",
     "HMRC Capital Gains Manual CG66886, \"Relief for Gifts of Business Assets: Restrictions on Relief\", excess "
     "proceeds, https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg66886",
     {"Gift of trade premises", "07/06/2011", "14/11/2019", 500000, 750000, 0, 12000, 0, 28, {},
      {{true, "07/06/2011", "14/11/2019"}}, Claims{.s165 = 600000, .selS165 = true}},
     {{"GainB4IA", 0, 0, "£250,000"},
      {"s165Start", -1, 1, "Consideration"},
      {"s165Start", 0, 1, "£600,000"},
      {"s165Start", 0, 2, "£150,000"},
      {"s165Start", 0, 3, "100.00%"},
      {"s165Start", 0, 4, "£150,000"},
      {"ChargeGain", 0, 0, "£100,000"},
      // The rest at the one rate chosen: 88,000 at 28%, which is also the total.
      {"Pelmar", 0, 0, "£24,640"},
      {"PelmarTax", 0, 0, "Pelmar at 28%"},
      {"PelmarTOT", 0, 0, "£24,640"}},
     {"s152Start-1", "s152Start", "s260Start", "PrevEntRelief", "RetRel100-1", "RetTot", "Pelmar1"},
     {"s165Start-1", "s165Start", "PelmarTOT"}},
    {"PartialReinvestment",
     "HMRC Capital Gains Manual CG60400, \"Roll-over relief: partial reinvestment\", "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg60400",
     // Saved without a description: the template's caption stays and the shown copy is empty.
     {"Partial reinvestment", "01/05/2009", "01/05/2012", 40000, 100000, 0, 0, 0, 28, {},
      {{true, "01/05/2009", "01/05/2012"}}, Claims{.s152 = 80000, .selS152 = true}, 0, ""},
     {{"Description", 0, 0, "Description: "},
      {"DescVis", 0, 0, ""},
      {"GainB4IA", 0, 0, "£60,000"},
      {"s152Start", 0, 1, "£80,000"},
      {"s152Start", 0, 2, "£40,000"},
      {"ChargeGain", 0, 0, "£20,000"}},
     {"s165Start-1", "s165Start", "s260Start", "PrevEntRelief-1", "PrevEntRelief", "RetRel100-1", "RetTot"},
     {"s152Start-1", "s152Start"}},
    {"SingleRateAfterTheExemption",
     "askaboutmoney.com, \"Capital gains tax allowance - difference between Ireland and UK\", the UK example, "
     "https://www.askaboutmoney.com/threads/capital-gains-tax-allowance-difference-between-ireland-and-uk.176337/",
     {"Single rate", "01/06/2009", "01/07/2011", 0, 15000, 0, 10600, 0, 18, {}, {{false, "01/06/2009", "01/07/2011"}}},
     {{"LessAnnualEx", 0, 0, "£10,600"},
      {"GainTax", 0, 0, "£4,400"},
      {"Pelmar", 0, 0, "£792"},
      {"PelmarTax", 0, 0, "Pelmar at 18%"},
      {"PelmarTOT", 0, 0, "£792"},
      {"PelmarTOTDUE", 0, 0, "Total Pelmar due"}},
     {"Pelmar1"},
     {"Pelmar", "PelmarTOT"}},
};

// The tax lines on either side of 22 June 2010, from which the report lays out two rates.
const std::vector<ReportExample> kTaxLines = {
    {"OneLineOnTheDayBefore22June2010",
     "HMRC Capital Gains Manual CG18200, \"Annual exempt amount: example\" (gain 15,000, losses 1,000, exemption "
     "10,600), https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg18200, disposed of on 21/06/2010",
     {"Loss and exemption", "01/06/2009", "21/06/2010", 0, 15000, 0, 10600, 1000, 18, {}, {{false, "01/06/2009", "21/06/2010"}}},
     {{"Losses", 0, 0, "£1,000"},
      {"ChargeGain", 0, 0, "£14,000"},
      {"GainTax", 0, 0, "£3,400"},
      {"Pelmar", 0, 0, "£612"},
      {"PelmarTax", 0, 0, "Pelmar at 18%"}},
     {"Pelmar1", "PelmarTOT"},
     {"Pelmar"}},
    {"TwoRateLayoutFrom22June2010",
     "HMRC Capital Gains Manual CG18200, \"Annual exempt amount: example\", "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg18200, disposed of on 22/06/2010",
     {"Loss and exemption", "01/06/2009", "22/06/2010", 0, 15000, 0, 10600, 1000, 18, {}, {{false, "01/06/2009", "22/06/2010"}}},
     {{"GainTax", 0, 0, "£3,400"},
      {"Pelmar", 0, 0, "£612"},
      {"PelmarTax", 0, 0, "Pelmar at 18%"},
      {"PelmarTOT", 0, 0, "£612"},
      {"PelmarTOTDUE", 0, 0, "Total Pelmar due"}},
     {"Pelmar1"},
     {"Pelmar", "PelmarTOT"},
     false},
    {"EntrepreneursReliefOnPartOfTheGain",
     "the rates of HMRC Capital Gains Manual CG64130, example 1: 10% on the gain relieved, the chosen rate on the rest, "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg64130",
     // 20,000 at 10%; 30,000 less the exemption of 10,100 at 28%.
     {"Relief on part of the gain", "01/06/2008", "01/07/2010", 0, 50000, 0, 10100, 0, 28, {},
      {{true, "01/06/2008", "01/07/2010"}}, Claims{.selEntRelief = true, .entreGainToUse = 20000}},
     {{"Pelmar", 0, 0, "£2,000"},
      {"PelmarTax", 0, 0, "Pelmar at 10% on £20,000 "},
      {"Pelmar1", 0, 0, "£5,572"},
      {"PelmarTax1", 0, 0, "Pelmar at 28% on £19,900 "},
      {"PelmarTOT", 0, 0, "£7,572"},
      {"PelmarTOTDUE", 0, 0, "Total Pelmar due"}},
     {},
     {"Pelmar", "Pelmar1", "PelmarTOT"},
     true},
};

// The indexation comment when the allowance exceeds the gain, and the lines on the 31 March 1982 value.
const std::vector<ReportExample> kIndexation = {
    {"IndexationCannotCreateALoss",
     "HMRC Capital Gains Manual CG17318 (80,000 indexed at 0.596 from June 1987), with proceeds of 100,000, "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg17318",
     {"Small gain", "15/06/1987", "15/09/1999", 80000, 100000, 2000, 0, 0, 40, {}, {{false, "15/06/1987", "15/09/1999"}}},
     {{"GainB4IA", 0, 0, "£18,000"}, {"IndexComments", 0, 0, "(Indexation cannot create a loss)"}},
     {},
     {"IndexStart", "IndexComments"}},
    {"IndexationCannotIncreaseALoss",
     "HMRC Capital Gains Manual CG17318 (80,000 indexed at 0.596 from June 1987), with proceeds of 75,000, "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg17318",
     {"Loss", "15/06/1987", "15/09/1999", 80000, 75000, 2000, 0, 0, 40, {}, {{false, "15/06/1987", "15/09/1999"}}},
     {{"GainB4IA", 0, 0, "-£7,000"}, {"IndexComments", 0, 0, "(Indexation cannot increase a loss)"}},
     {},
     {"IndexStart", "IndexComments"}},
    {"ComputedOnThe31March1982Value",
     "the value at 31 March 1982 in place of the cost, TCGA 1992 s.35(2), "
     "https://www.legislation.gov.uk/ukpga/1992/12/section/35, indexed at 1.047 from March 1982 to April 1998 "
     "(HMRC indexation allowance table, RPI 79.44 and 162.6)",
     // The value takes in what was spent before 31 March 1982; the item of that day is listed.
     {"Held since 1980", "01/01/1980", "01/10/1999", 20000, 200000, 0, 0, 0, 40, {{"30/03/1982", 1000}, {"31/03/1982", 2000}},
      {{false, "01/01/1980", "01/10/1999"}}, {}, 50000},
     {{"EnExpStart", 0, 0, "31/03/1982"},
      {"EnExpStart", 0, 1, "£2,000"},
      {"EnExpStart", 1, 0, ""},
      {"IndexStart", 0, 0, "Acquisition"},
      {"IndexStart", 0, 1, "£50,000"},
      {"IndexStart", 0, 2, "31/03/1982"},
      {"IndexStart", 0, 3, "1.047"},
      {"IndexStart", 0, 4, "£52,350"},
      {"IndexStart", 1, 0, "Enhancement"},
      {"IndexStart", 1, 1, "£2,000"},
      {"IndexStart", 1, 2, "31/03/1982"},
      {"IndexStart", 1, 4, "£2,094"},
      {"TotalIndex", 0, 0, "£54,444"},
      {"TotalIndex", 0, -4, "Total Indexation (03/82) to 04/98)"}},
     {},
     {"EnExpStart", "IndexStart"}},
};

// Runs the same checks on each entry of the tables above. ReportTest supplies the opened window
// and the report; the helpers are static because they work only on what they are given.
class MainReportExampleTest : public ReportTest, public ::testing::WithParamInterface<ReportExample> {
protected:
    // A row given as "s165Start-1": the named range's row and an offset.
    static bool hidden(const workbook::Sheet &main, const char *reference)
    {
        const QString text = QString::fromLatin1(reference);
        // The offset begins at the last sign in the text. Each search returns -1 when its sign is
        // absent, so the larger one is either the position found or -1 for a plain name such as
        // "Pelmar".
        const qsizetype sign = std::max(text.lastIndexOf(QLatin1Char('-')), text.lastIndexOf(QLatin1Char('+')));
        // The sign stays with the number and toInt reads it: "s165Start-1" splits into "s165Start"
        // and -1, "PropB+6" into "PropB" and 6. Digits inside the name do no harm, because the
        // split is made at the sign.
        const int row = sign < 0 ? main.range(text).row() : main.range(text.left(sign)).row() + text.mid(sign).toInt();
        return main.rows(row, row).rowsHidden();
    }

    // Every range the report fills from the window holds what the window shows.
    static void expectTheWindowsFigures(const workbook::Sheet &main, frmAcq &w)
    {
        // Pairs a range with the text expected in it, read from the controls at this moment, so
        // the window must still show the acquisition the report was made from. The client name and
        // reference are literals that have to match what the fixture saves. An empty description
        // leaves DescVis empty, without its prefix, and a blank relief box stands for £0 in the
        // report.
        const std::vector<std::pair<const char *, QString>> fromWindow = {
            {"ClientName", QStringLiteral("Client Name: Published Examples")},
            {"ClientRef", QStringLiteral("Client Reference: PUB")},
            {"DescVis", w.txtDescription.Text().isEmpty() ? QString() : QStringLiteral("Description: ") + w.txtDescription.Text()},
            {"Proceeds", w.txtProceeds.Text()},
            {"ProceedsText", w.lblProceeds[0].Caption()},
            {"IncDisposal", w.txtDispIncidental.Text()},
            {"NetProceeds", w.lblNetProceeds[1].Caption()},
            {"AcqCost", w.lblAcquisitionCost[1].Caption()},
            {"AcquisitionText", w.lblAcquisitionCost[0].Caption()},
            {"IncAcq", w.lblIncidentalAcquisitionCosts[1].Caption()},
            {"TotalEnExp", w.lblEnhancementExpenditure.Caption()},
            {"ExpSub", w.lblAcqSubTotal[1].Caption()},
            {"GainB4IA", w.lblGainB4IndexAllow[1].Caption()},
            {"TotalRelief", w.txtRelief.Text().trimmed().isEmpty() ? QStringLiteral("£0") : w.txtRelief.Text()},
            {"GainB4Taper", w.lblGainBeforeTaper[1].Caption()},
            {"TotalTaper", w.lblTaperRelief[1].Caption()},
            {"Losses", w.lblLoses[1].Caption()},
            {"ChargeGain", w.lblChargeableGain[1].Caption()},
            {"LessAnnualEx", w.lblAnnualExemption[1].Caption()},
            {"GainTax", w.lblGainTaxable[1].Caption()},
            {"DueDate", w.lblDueDate[1].Caption()},
        };
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each
        // wrong range by name.
        for (const auto &[name, text] : fromWindow)
            EXPECT_EQ(main.range(QString::fromLatin1(name)).text(), text) << name;
        // The indexation totals are compared only where the section is visible;
        // BusinessTaperBefore2008, for one, hides it, and its cells are then not held to the
        // window's captions.
        if (!main.range(QStringLiteral("IndexStart")).rowsHidden()) {
            EXPECT_EQ(main.range(QStringLiteral("TotalIndex")).text(), w.lblIndexationAllowance[1].Caption());
            EXPECT_EQ(main.range(QStringLiteral("TotalIndexGain")).text(), w.lblIndexGain[1].Caption());
        }
    }
};

// Checks one example from three sides: the report against the window, selected cells against the
// expected figures, and the rows against the sections that apply. The first alone would pass if
// window and report agreed on a wrong amount, so the figures are written out as well.
TEST_P(MainReportExampleTest, ShowsThePublishedFiguresInTheSectionsThatApply)
{
    const ReportExample &example = GetParam();
    // The acquisition has to be open before the report is made, as mainReport() is told nothing
    // about the example.
    frmAcq &w = openSaved(example.saved);
    const workbook::Sheet main = mainReport();
    expectTheWindowsFigures(main, w);
    for (const Figure &f : example.figures) {
        // Offsets count from the named cell: {"EnExpStart", 1, 0} with an empty text checks that
        // nothing follows the first enhancement line.
        const workbook::Range named = main.range(QString::fromLatin1(f.name));
        // The expected texts hold "£", which takes two bytes in UTF-8; fromLatin1 would turn it
        // into two characters and the comparison would fail.
        EXPECT_EQ(main.cells(named.row() + f.down, named.column() + f.right).text(), QString::fromUtf8(f.text))
            << f.name << " " << f.down << " " << f.right;
    }
    for (const char *row : example.hidden)
        EXPECT_TRUE(hidden(main, row)) << row;
    for (const char *row : example.shown)
        EXPECT_FALSE(hidden(main, row)) << row;
    // An unset value means the kind of total is not checked, which differs from false, where a
    // string is an error.
    if (example.totalAsText) {
        // Looks at the stored value, as text() alone can show "£612" for a number and for a string
        // alike.
        EXPECT_EQ(main.range(QStringLiteral("PelmarTOT")).value().isString(), *example.totalAsText);
    }
}

// The generator names each test after its entry, so a failure or a filter shows, for example,
// PartialReinvestment in place of an index.
INSTANTIATE_TEST_SUITE_P(Published, MainReportExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto &info) { return std::string(info.param.name); });
// The first two entries are the same sale a day apart: 15,000 - 1,000 - 10,600 = 3,400 at 18% is
// 612 both times, but the total row is hidden on 21/06/2010 and visible on 22/06/2010. The third
// has two tax lines: 20,000 at 10% is 2,000, and 50,000 - 20,000 - 10,100 = 19,900 at 28% is
// 5,572, together 7,572, stored as text.
INSTANTIATE_TEST_SUITE_P(TaxLines, MainReportExampleTest, ::testing::ValuesIn(kTaxLines),
                         [](const auto &info) { return std::string(info.param.name); });
// At 0.596 the allowance on 80,000 is 47,680, more than the gain of 18,000 in the first entry,
// while the second starts from a loss of 7,000, so each expects its own comment. The third indexes
// 50,000 and 2,000 at 1.047, 52,350 + 2,094 = 54,444; the 1,000 spent on 30/03/1982 must not
// appear as a line of its own.
INSTANTIATE_TEST_SUITE_P(Indexation, MainReportExampleTest, ::testing::ValuesIn(kIndexation),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
