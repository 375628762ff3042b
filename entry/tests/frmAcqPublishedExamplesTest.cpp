// Published worked examples typed into the acquisition window, compared figure by figure with the
// result labels. Each example names the page it is printed on, so that every figure can be checked there.
#include "entry/tests/AcquisitionWindowFixture.h"

#include "engine/clsAcquisition.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace pelmartest;

namespace {

// An enhancement item, stored before the window opens; the date is text in day/month/year order.
struct StoredItem {
    const char *date;
    double value;
};

// One stretch of business or non-business use; the periods are numbered from 1 in the order
// listed.
struct StoredPeriod {
    bool business;
    const char *from;
    const char *to;
};

// One example: what the user types, what is stored for the acquisition, and the published figures
// by result label.
struct PublishedExample {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    // Not used in the calculation; it is printed with a failing example.
    const char *source;
    // This and the texts down to the rate are typed into the boxes as they stand, without
    // thousands separators.
    const char *acquired;
    const char *disposed;
    const char *cost;
    const char *proceeds;
    const char *disposalCosts;
    // When empty, the exemption box is cleared, so that no default amount is deducted.
    const char *exemption;
    const char *losses;
    // When empty, no rate is typed and the rate box is not checked.
    const char *rate;
    std::vector<StoredItem> items;
    std::vector<StoredPeriod> periods;
    // A claims row is stored when this or the next field is above zero; with both at 0 the
    // acquisition has none.
    double entrepreneursGain;
    qint32 s165Consideration;
    // Keyed by the row names known to figure(). Rows left out are not checked, so an example lists
    // just the figures its source prints.
    std::map<QString, QString> figures;
};

// GoogleTest finds this overload through the type's namespace and uses it in its messages; without
// it a failure would show raw bytes.
void PrintTo(const PublishedExample &example, std::ostream *os)
{
    *os << example.name << " (" << example.source << ")";
}

// Entries fill the fields by position, so a new field must be added to each entry at the same
// place. The labels show whole pounds: four ninths off 30,000 leaves 16,666.66, and the expected
// text is £16,666, not £16,667. A chain of rows can be followed in the taper example: 1,500,000
// less 1,125,000 is 375,000, less the exemption of 9,200 is 365,800, and 40% of that is 146,320.
const std::vector<PublishedExample> kExamples = {
    {"IndexationFrozenAtApril1998",
     "HMRC Capital Gains Manual CG17318, \"Indexation: from 6/4/88 example: indexation allowance\", "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg17318",
     "15/06/1987", "15/09/1999", "80000", "180000", "2000", "", "", "", {{"15/07/1998", 20000}}, {}, 0, 0,
     {{"lblNetProceeds", "£178,000"},
      {"lblAcqSubTotal", "£100,000"},
      {"lblGainB4IndexAllow", "£78,000"},
      {"lblIndexationAllowance", "£47,680"},
      {"lblIndexGain", "£30,320"}}},
    {"EnhancementIndexedFromItsOwnDate",
     "HMRC Capital Gains Manual CG17312, \"Indexation: from 6/4/88 example: enhancement expenditure/disposal "
     "costs\", https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg17312",
     "01/05/1985", "01/10/1989", "50000", "120000", "3400", "", "", "", {{"01/05/1987", 17000}}, {}, 0, 0,
     {{"lblNetProceeds", "£116,600"},
      {"lblAcqSubTotal", "£67,000"},
      {"lblGainB4IndexAllow", "£49,600"},
      {"lblIndexationAllowance", "£14,301"},
      {"lblIndexGain", "£35,299"}}},
    {"FactorFromTwoIndexValues",
     "BBC Ceefax page 275, \"Example capital gains tax calculation\" (Ernst & Young), 13 September 1998, "
     "https://sucs.org/~rhys/teletext/html/bbc2-1998-09-13-2130/235.html",
     "15/06/1990", "15/06/1996", "15000", "30000", "", "6300", "", "", {}, {}, 0, 0,
     {{"lblIndexationAllowance", "£3,120"}, {"lblIndexGain", "£11,880"}, {"lblGainTaxable", "£5,580"}}},
    {"BusinessTaperBefore2008",
     "docstoc \"Capital Gains Tax Comparison\", scenario 1 (ii), http://www.docstoc.com/docs/82678825/comparison",
     "05/04/2003", "05/04/2008", "500000", "2000000", "", "9200", "", "40", {}, {{true, "05/04/2003", "05/04/2008"}}, 0, 0,
     {{"lblIndexationAllowance", "£0"},
      {"lblIndexGain", "£1,500,000"},
      {"lblTaperRelief", "£1,125,000"},
      {"lblChargeableGain", "£375,000"},
      {"lblGainTaxable", "£365,800"},
      {"lblPelmar", "£146,320"}}},
    {"CurrentYearLossAndExemption",
     "HMRC Capital Gains Manual CG18200, \"Annual exempt amount: example\", "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg18200",
     "01/06/2009", "01/06/2010", "0", "15000", "", "10600", "1000", "18", {}, {{false, "01/06/2009", "01/06/2010"}}, 0, 0,
     {{"lblIndexationAllowance", "n/a"},
      {"lblIndexGain", "£15,000"},
      {"lblLoses", "£1,000"},
      {"lblGainBeforeTaper", "£14,000"},
      {"lblChargeableGain", "£14,000"},
      {"lblGainTaxable", "£3,400"}}},
    {"SingleRateAfterTheExemption",
     "askaboutmoney.com, \"Capital gains tax allowance - difference between Ireland and UK\", the UK example, "
     "https://www.askaboutmoney.com/threads/capital-gains-tax-allowance-difference-between-ireland-and-uk.176337/",
     "01/06/2009", "01/07/2011", "0", "15000", "", "10600", "", "18", {}, {{false, "01/06/2009", "01/07/2011"}}, 0, 0,
     {{"lblGainTaxable", "£4,400"}, {"lblPelmar", "£792"}}},
    {"EntrepreneursReliefBefore23June2010",
     "HMRC Capital Gains Manual CG64130, \"Entrepreneurs' Relief: calculation of the relief - examples\", example 1, "
     "https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg64130",
     "01/06/2008", "01/06/2010", "0", "30000", "", "", "", "18", {}, {{true, "01/06/2008", "01/06/2010"}}, 30000, 0,
     {{"lblIndexGain", "£30,000"}, {"lblChargeableGain", "£16,666"}}},
    {"EntrepreneursReliefFrom23June2010",
     "HMRC Capital Gains Manual CG64130, \"Entrepreneurs' Relief: calculation of the relief - examples\", example 1 "
     "(the whole gain on the 10% line), https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg64130",
     "01/06/2008", "01/07/2010", "0", "30000", "", "", "", "28", {}, {{true, "01/06/2008", "01/07/2010"}}, 30000, 0,
     {{"lblChargeableGain", "£30,000"}, {"lblGainTaxable", "£30,000"}, {"lblPelmar10", "£3,000"}}},
    {"ConsiderationAboveCostRestrictsHoldOver",
     "HMRC Capital Gains Manual CG66886, \"Relief for Gifts of Business Assets: Restrictions on Relief\", excess "
     "proceeds, https://www.gov.uk/hmrc-internal-manuals/capital-gains-manual/cg66886",
     "07/06/2011", "14/11/2019", "500000", "750000", "", "", "", "28", {}, {{true, "07/06/2011", "14/11/2019"}}, 0, 600000,
     {{"lblIndexGain", "£250,000"}, {"lblChargeableGain", "£100,000"}}},
};

// One base supplies the window and the database, the other the example; each entry of kExamples
// runs on a fresh fixture.
class frmAcqPublishedExampleTest : public AcquisitionWindowTest,
                                   public ::testing::WithParamInterface<PublishedExample> {
protected:
    // The figure element of a result row: (3) of the 10% tax line, (1) of the others.
    QString figure(frmAcq &w, const QString &row)
    {
        // Built anew on each call, because it holds the addresses of the labels of the window
        // passed in.
        const std::map<QString, ui::ControlArray<ui::Label> *> rows = {
            {"lblNetProceeds", &w.lblNetProceeds},
            {"lblAcqSubTotal", &w.lblAcqSubTotal},
            {"lblGainB4IndexAllow", &w.lblGainB4IndexAllow},
            {"lblIndexationAllowance", &w.lblIndexationAllowance},
            {"lblIndexGain", &w.lblIndexGain},
            {"lblLoses", &w.lblLoses},
            {"lblGainBeforeTaper", &w.lblGainBeforeTaper},
            {"lblTaperRelief", &w.lblTaperRelief},
            {"lblChargeableGain", &w.lblChargeableGain},
            {"lblGainTaxable", &w.lblGainTaxable},
            {"lblPelmar", &w.lblPelmar},
            {"lblPelmar10", &w.lblPelmar10},
        };
        // at() throws for a name that is not in the map, so a misspelt row stops the test instead
        // of passing unnoticed. The caption is compared as text, pound sign and commas included,
        // which also allows an expected "n/a".
        return (*rows.at(row))[row == QStringLiteral("lblPelmar10") ? 3 : 1].Caption();
    }
};

// What is stored must be in place before open(), because the window reads the child rows as it
// binds. The dates follow, then the amounts, the rate and last the exemption, which has to replace
// any default written along the way.
TEST_P(frmAcqPublishedExampleTest, ShowsThePublishedFigures)
{
    const PublishedExample &example = GetParam();
    for (const StoredItem &item : example.items)
        storeItem(1, item.date, item.value);
    // Raised before use, so the first period gets number 1.
    int chain = 0;
    for (const StoredPeriod &period : example.periods)
        storePeriod(1, ++chain, period.business, period.from, period.to);
    if (example.entrepreneursGain > 0 || example.s165Consideration > 0)
        storeClaims(1, example.entrepreneursGain, example.s165Consideration);

    frmAcq &w = open(1);
    // Position 0 is used for all the examples, none of which names a taxpayer status.
    w.cmbStatus.setListIndex(0);
    // Comes before the disposal date because it sets that box's lower bound, which the next check
    // reads. For an acquisition in 2011 the bound is the day after it; for one in 1985 it is
    // 06/04/1998, above the disposal of 01/10/1989.
    enter(w.dtxAcquisition, QLatin1String(example.acquired));
    // The window takes no disposal before 06/04/1998 (it offers that date and keeps the focus in the
    // box until the date is mended); the older examples open the box's lower bound to their date.
    if (date(example.disposed) < w.dtxDisposal.MinimumDate())
        w.dtxDisposal.setMinimumDate(date(example.disposed));
    enter(w.dtxDisposal, QLatin1String(example.disposed));
    // Some examples type a cost of 0, which is an entry and not the same as an empty box.
    enter(w.txtAcqCost, QLatin1String(example.cost));
    enter(w.txtProceeds, QLatin1String(example.proceeds));
    enter(w.txtDispIncidental, QLatin1String(example.disposalCosts));
    enter(w.txtLoses, QLatin1String(example.losses));
    // From 06/04/2008 to 22/06/2010 the window sets the one rate itself and takes none typed.
    if (*example.rate) {
        // A disabled box is not typed into, but its text is still compared, so a fixed 18% must
        // agree with the example's rate.
        if (w.cmbTaxRate.Enabled())
            typeRate(w, QLatin1String(example.rate));
        EXPECT_EQ(w.cmbTaxRate.Text(), QLatin1String(example.rate));
    }
    // In place of the default exemption that the window may have written (none when empty).
    retype(w.txtAnnualExemption, QLatin1String(example.exemption));

    // EXPECT rather than ASSERT, so that one wrong figure does not hide the others; the row name
    // is added because the two captions alone do not say which label failed.
    for (const auto &[row, published] : example.figures)
        EXPECT_EQ(figure(w, row), published) << row.toStdString();
}

// Tests are named after the example, as in
// Published/frmAcqPublishedExampleTest.ShowsThePublishedFigures/BusinessTaperBefore2008, so a
// single one can be chosen with a filter.
INSTANTIATE_TEST_SUITE_P(Published, frmAcqPublishedExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
