// The show-variations window: which acquisitions vary between their last two recorded versions, and
// how the two versions of the chosen one are shown.
#include "shell/tests/VerificationFixture.h"

#include "shell/frmVerification2.h"

#include <gtest/gtest.h>

using VerificationDatabase::Version;

namespace {

// One version to store and the results given for it, as pairs of field name and text.
struct Recorded {
    Version version;
    QList<std::pair<QString, QString>> results;
};

// One acquisition's recordings (stored in the order given) and whether the window lists it.
struct VariationCase {
    // This is both the acquisition's name in the database and the name of the test case, so it has
    // to be unique and made of letters, digits or underscores.
    const char *name;
    std::vector<Recorded> recordings;
    bool listed;
};

void PrintTo(const VariationCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::vector<VariationCase> kVariationCases = {
    {"OneVersionOnly", {{{1, 0, 0}, {{"Proceeds", "£5"}}}}, false},
    {"LastTwoEqualOlderDiffer",
     {{{1, 0, 0}, {{"Proceeds", "£1"}}}, {{1, 1, 0}, {{"Proceeds", "£2"}}}, {{1, 2, 0}, {{"Proceeds", "£2"}}}},
     false},
    {"OnlyLetterCase", {{{1, 0, 0}, {{"Indexation", "n/a"}}}, {{1, 1, 0}, {{"Indexation", "N/A"}}}}, true},
    {"NullInTheNewer", {{{1, 0, 0}, {{"DueDate", "31/01/2012"}}}, {{1, 1, 0}, {{"DueDate", "Null"}}}}, false},
    {"NullInTheOlder", {{{1, 0, 0}, {{"Relief", "Null"}}}, {{1, 1, 0}, {{"Relief", "1,000"}}}}, false},
    // Stored out of order: the last two in version order are 1.9.5 and 1.10.0, which differ.
    {"VersionOrderNotStoredOrder",
     {{{1, 10, 0}, {{"Pelmar", "£3"}}}, {{1, 9, 5}, {{"Pelmar", "£2"}}}, {{1, 2, 15}, {{"Pelmar", "£3"}}}},
     true},
    {"OnlyTheLastResultField", {{{2, 0, 0}, {{"DueDate", "31/01/2012"}}}, {{2, 0, 1}, {{"DueDate", "31/01/2013"}}}},
     true},
};

class frmVerification2VariationTest : public pelmartest::VerificationTest,
                                       public ::testing::WithParamInterface<VariationCase> {};

TEST_P(frmVerification2VariationTest, ListsAnAcquisitionOnlyWhenItsLastTwoVersionsDiffer)
{
    startUp();
    const VariationCase &c = GetParam();
    for (const Recorded &r : c.recordings)
        recordRow(QString::fromLatin1(c.name), r.version, r.results);
    // A steady neighbour on either side, so that the case is read among others.
    for (const char *other : {"Aaa steady", "Zzz steady"})
        for (const Version v : {Version{1, 0, 0}, Version{3, 0, 0}})
            recordRow(QString::fromLatin1(other), v);
    // Shown only after the rows are stored, because the window fills its list when it loads.
    frmVerification2().Show();
    // The whole list is compared, so a steady neighbour turning up in it fails the case too.
    const QStringList expected = c.listed ? QStringList{QString::fromLatin1(c.name)} : QStringList{};
    QStringList listed;
    for (int i = 0; i < frmVerification2().lstVerification.ListCount(); ++i)
        listed << frmVerification2().lstVerification.List(i);
    EXPECT_EQ(listed, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, frmVerification2VariationTest, ::testing::ValuesIn(kVariationCases),
                         [](const auto &info) { return std::string(info.param.name); });

class frmVerification2Test : public pelmartest::VerificationTest {};

TEST_F(frmVerification2Test, ShowsTheOlderVersionLeftAndMarksOnlyTheNewerOnesChanges)
{
    startUp();
    recordRow("Beta", {1, 0, 0}, {{"Proceeds", "£1"}, {"GainTaxable", "£9"}});
    recordRow("Beta", {1, 1, 0}, {{"Proceeds", "£2"}, {"GainTaxable", "£9"}});
    // Alpha is stored after Beta, yet the list has to show it first. Its third version means that
    // 1.0.0 has to stay out of the two columns.
    recordRow("Alpha", {1, 0, 0}, {{"TaperRelief", "£5"}});
    recordRow("Alpha", {1, 1, 0}, {{"TaperRelief", "£6"}});
    recordRow("Alpha", {1, 2, 0}, {{"TaperRelief", "£7"}, {"DueDate", "31/01/2013"}});
    class frmVerification2 &window = frmVerification2();
    window.Show();
    ASSERT_EQ(window.lstVerification.ListCount(), 2);
    EXPECT_EQ(window.lstVerification.List(0), "Alpha");
    EXPECT_EQ(window.Caption(), "Verification");
    ui::Grid &grid = window.grdVerification;
    // Row 0 holds the version number and rows 1 to 18 one result field each. These labels are
    // there before any name is chosen.
    ASSERT_EQ(grid.Rows(), 19);
    EXPECT_EQ(column(grid, 0).mid(0, 3), (QStringList{"Version Number", "Proceeds", "Incidental Costs of Disposal"}));
    EXPECT_EQ(grid.TextMatrix(18, 0), "Due Date");

    window.lstVerification.setListIndex(0);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), "1.1.0");
    EXPECT_EQ(grid.TextMatrix(0, 2), "1.2.0");
    // Between 1.1.0 and 1.2.0 Taper Relief goes from £6 to £7, and only 1.2.0 is given a Due Date.
    // The marks belong to the newer column, so the older one stays plain.
    EXPECT_EQ(redRows(grid, 2), (QStringList{"Taper Relief", "Due Date"}));
    EXPECT_TRUE(redRows(grid, 1).isEmpty());

    // Another name replaces both columns and the red marks of the first.
    window.lstVerification.setListIndex(1);
    EXPECT_EQ(column(grid, 1).mid(0, 2), (QStringList{"1.0.0", "£1"}));
    EXPECT_EQ(column(grid, 2).mid(0, 2), (QStringList{"1.1.0", "£2"}));
    // GainTaxable is £9 in both versions, so Proceeds stands alone. A mark left over from Alpha
    // would show up here.
    EXPECT_EQ(redRows(grid, 2), QStringList{"Proceeds"});
}

TEST_F(frmVerification2Test, ShowingItAgainKeepsTheListItOpenedWith)
{
    startUp();
    recordRow("Gamma", {1, 0, 0}, {{"Proceeds", "£1"}});
    recordRow("Gamma", {1, 1, 0}, {{"Proceeds", "£2"}});
    frmVerification2().Show();
    recordRow("Delta", {1, 0, 0}, {{"Proceeds", "£1"}});
    recordRow("Delta", {1, 1, 0}, {{"Proceeds", "£2"}});
    // The window is still loaded, so this Show does not read the rows again and Delta stays out of
    // the list. Only after the Unload does the next Show find both names.
    frmVerification2().Show();
    EXPECT_EQ(frmVerification2().lstVerification.ListCount(), 1);
    frmVerification2().Unload();
    frmVerification2().Show();
    EXPECT_EQ(frmVerification2().lstVerification.ListCount(), 2);
}

} // namespace
