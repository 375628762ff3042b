// Sections of the main report that grow or fill from the claims: more enhancement and indexation
// lines than the template has rows, and the retirement relief lines under their published bands;
// and the developer's trace of the report's steps and of the page-break scan.
#include "reports/tests/ReportFixture.h"

#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace pelmartest;

namespace {

double figure(const QString &caption)
{
    return vb::CDbl(vb::Variant(caption));
}

QString pounds(double value)
{
    return QStringLiteral("£") + vb::Format(vb::Variant(value), QStringLiteral("#,##0"));
}

class MainReportSectionsTest : public ReportTest {};

TEST_F(MainReportSectionsTest, LinesBeyondTheTemplatesRowsAreInsertedAndEverythingBelowMovesDown)
{
    // Five enhancement items for two template rows; six indexation lines of which the last, for
    // the item after March 1998, is indexed to nothing and not written. Three rows go in below each
    // first line, so the office's own break at the end of the first page falls inside section 6.
    const QList<std::pair<const char *, double>> items = {
        {"01/05/1990", 5000}, {"01/05/1991", 4000}, {"01/05/1993", 6000}, {"01/05/1996", 7000}, {"15/07/1998", 20000}};
    Saved saved{"Extended house", "15/06/1987", "15/09/1999", 80000, 250000, 0, 0, 0, 40, {}, {{false, "15/06/1987", "15/09/1999"}}};
    for (const auto &[date, value] : items)
        saved.items.push_back({date, value});

    const QStringList names = {"ClientName", "EnExpStart", "TotalEnExp", "ExpSub", "Sect3Start", "IndexStart",
                               "TotalIndex", "TotalIndexGain", "IndexComments", "Sect4Start", "s152Start", "RetTot",
                               "Sect5Start", "PropB", "PropNB", "Sect6Start", "sect6end", "Sect7Start", "PelmarTOT",
                               "DueDate"};
    std::map<QString, int> templateRow;
    {
        const workbook::Sheet original = readBack(templateFolder() + QStringLiteral("/Pelmar.xls")).sheet(QStringLiteral("Main"));
        for (const QString &name : names)
            templateRow[name] = original.range(name).row();
    }
    frmAcq &w = openSaved(saved);
    const workbook::Sheet main = mainReport();

    // Three rows inserted below the first enhancement line, three more below the first indexation line.
    const int enhancement = templateRow["EnExpStart"];
    const int indexation = templateRow["IndexStart"];
    for (const QString &name : names) {
        const int before = templateRow[name];
        const int moved = before <= enhancement ? 0 : before <= indexation ? 3 : 6;
        EXPECT_EQ(main.range(name).row(), before + moved) << name.toStdString();
    }

    const int first = main.range(QStringLiteral("EnExpStart")).row();
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(main.cells(first + i, 2).text(), QString::fromLatin1(items[i].first)) << i;
        EXPECT_EQ(main.cells(first + i, 3).value(), vb::Variant(items[i].second)) << i;
        EXPECT_EQ(main.cells(first + i, 3).text(), pounds(items[i].second)) << i;
    }
    EXPECT_EQ(main.range(QStringLiteral("TotalEnExp")).row(), first + items.size());

    const int line = main.range(QStringLiteral("IndexStart")).row();
    // The acquisition first, then the items indexed from their own dates.
    QList<std::pair<const char *, double>> lines = {{"15/06/1987", 80000}};
    lines.append(items.mid(0, items.size() - 1));
    double allowance = 0;
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(main.cells(line + i, 2).text(), i == 0 ? QStringLiteral("Acquisition") : QStringLiteral("Enhancement")) << i;
        EXPECT_EQ(main.cells(line + i, 3).value(), vb::Variant(lines[i].second)) << i;
        EXPECT_EQ(main.cells(line + i, 3).text(), pounds(lines[i].second)) << i;
        EXPECT_EQ(main.cells(line + i, 5).text().size(), 5) << i; // 0.000
        EXPECT_EQ(main.cells(line + i, 4).text(), QString::fromLatin1(lines[i].first)) << i;
        const double factor = vb::CDbl(main.cells(line + i, 5).value());
        const double indexed = vb::CDbl(main.cells(line + i, 6).value());
        EXPECT_GT(factor, 0) << i;
        EXPECT_NEAR(indexed, lines[i].second * factor, 1) << i;
        allowance += indexed;
    }
    EXPECT_EQ(main.range(QStringLiteral("TotalIndex")).row(), line + lines.size());
    EXPECT_EQ(pounds(allowance), w.lblIndexationAllowance[1].Caption());
    EXPECT_EQ(main.range(QStringLiteral("TotalIndex")).text(), w.lblIndexationAllowance[1].Caption());
    EXPECT_EQ(main.range(QStringLiteral("TotalEnExp")).text(), pounds(5000 + 4000 + 6000 + 7000 + 20000));

    expectPagesStartAtSections(main);
    EXPECT_TRUE(main.isManualPageBreak(main.range(QStringLiteral("Sect6Start")).row()));
}

TEST_F(MainReportSectionsTest, ClaimedRetirementReliefWritesItsBandsAndTheHoldOverAfterIt)
{
    // 2000-01: full relief on the first £150,000 and half relief up to £600,000 (Finance Act 1998
    // s.140(1), https://www.legislation.gov.uk/ukpga/1998/36/section/140), shared with an earlier
    // disposal's £100,000 of indexed gain that took £50,000 of relief. A business held for more
    // than ten years qualifies in full. The s260 hold-over takes what the retirement relief leaves.
    const Claims claims{.s260 = 0, .selS260 = true, .selRetRelief = true, .previousRetRelief = 50000,
                        .previousIndexedGain = 100000};
    frmAcq &w = openSaved({"Retiring", "01/01/1985", "01/10/2000", 100000, 600000, 0, 7200, 0, 40, {},
                           {{true, "01/01/1985", "01/10/2000"}}, claims});
    const workbook::Sheet main = mainReport();

    const double gain = figure(w.lblIndexGain[1].Caption());
    ASSERT_GT(gain + 100000, 150000);
    const double halfBand = std::min(gain + 100000, 600000.0) - 150000;
    const double relief = 150000 + halfBand / 2 - 50000;
    auto text = [&](const char *name, int right = 0) {
        const workbook::Range named = main.range(QString::fromLatin1(name));
        return main.cells(named.row(), named.column() + right).text();
    };
    EXPECT_EQ(text("RetRel100"), QStringLiteral("100% Relief on £150,000 to a maximum of £150,000 gives a relief of £150,000"));
    EXPECT_EQ(text("RetRel50"), QStringLiteral("50% Relief on ") + pounds(halfBand) + QStringLiteral(" to a maximum of "
                                 "£450,000 gives a relief of ") + pounds(halfBand / 2));
    EXPECT_EQ(text("RetRelPrevRel"), QStringLiteral("£50,000"));
    EXPECT_EQ(text("RetRelPIG", 1), QStringLiteral("£100,000"));
    EXPECT_EQ(text("RetBProp"), QStringLiteral("100.00%"));
    EXPECT_EQ(text("RetTot"), pounds(relief));

    EXPECT_EQ(text("s260Start", 1), QStringLiteral("£0"));
    EXPECT_EQ(text("s260Start", 2), pounds(gain - relief));
    EXPECT_EQ(text("s260Start", 3), QStringLiteral("N/A"));
    EXPECT_EQ(text("s260Start", 4), pounds(gain - relief));

    auto hidden = [&](const char *name, int offset = 0) {
        const int row = main.range(QString::fromLatin1(name)).row() + offset;
        return main.rows(row, row).rowsHidden();
    };
    for (int row = main.range(QStringLiteral("RetRel100")).row() - 1; row <= main.range(QStringLiteral("RetTot")).row(); ++row)
        EXPECT_FALSE(main.rows(row, row).rowsHidden()) << row;
    // The hold-over heading stays for the s260 row; the s165 row alone goes.
    EXPECT_FALSE(hidden("s165Start", -1));
    EXPECT_TRUE(hidden("s165Start"));
    EXPECT_FALSE(hidden("s260Start"));
    EXPECT_TRUE(hidden("s152Start"));
    EXPECT_TRUE(hidden("PrevEntRelief"));
}

struct TraceCase {
    const char *name;
    const char *who;
    bool traced;
};

void PrintTo(const TraceCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReportTraceTest : public ReportTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(ReportTraceTest, TheSettingWithItsTrailingSpaceTracesEachStepAndEachRowScannedForBreaks)
{
    const TraceCase &c = GetParam();
    const int last = readBack(templateFolder() + QStringLiteral("/Pelmar.xls")).sheet(QStringLiteral("Main"))
                         .range(QStringLiteral("sect6end")).row();
    store(QStringLiteral("Who"), QString::fromLatin1(c.who));
    openSaved({"Single rate", "01/06/2009", "01/07/2011", 0, 15000, 0, 10600, 0, 18, {}, {{false, "01/06/2009", "01/07/2011"}}});
    QStringList expected;
    if (c.traced) {
        expected << "Main Report 1" << "Main Report xl created" << "Main Report show xl activated";
        for (int row = 1; row <= last; ++row)
            expected << QStringLiteral("SetPageBreaks looking at%1").arg(row);
        expected << "Main Report report created";
        for (const QString &text : expected)
            env.answers().expect(text, ui::vbOK).buttons(ui::vbOKOnly);
    }
    expected << "Printer not found - Print Preview is not available";
    mainReport();
    EXPECT_EQ(env.answers().messages(), expected);
}

INSTANTIATE_TEST_SUITE_P(Who, ReportTraceTest, ::testing::Values(
    TraceCase{"ReportWithItsSpace", "Report ", true},
    TraceCase{"ReportWithoutTheSpace", "Report", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
