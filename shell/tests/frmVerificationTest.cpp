// The version range window: the choice of an acquisition, the version lists, Go and the marks.
#include "shell/tests/VerificationFixture.h"

#include "shell/frmVerification.h"

#include <QFile>

#include <gtest/gtest.h>

using pelmartest::TextMatcher;

namespace {

class frmVerificationTest : public pelmartest::VerificationTest {
protected:
    // Keeps the order of the list, so that a comparison checks the sorting as well as the
    // contents.
    static QStringList entries(ui::ComboBox &box)
    {
        QStringList texts;
        for (int i = 0; i < box.ListCount(); ++i)
            texts << box.List(i);
        return texts;
    }
    // Chooses an entry of a version list by its text.
    static void choose(ui::ComboBox &box, const QString &text)
    {
        // If no entry matches, the box keeps its choice and nothing fails, so a test must ask for
        // a text that the list holds.
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.List(i) == text)
                box.setListIndex(i);
    }
    // Each list needs three texts: major, minor and revision. This only sets the boxes; the grid
    // follows when Go is pressed.
    void chooseRange(class frmVerification &w, const QStringList &from, const QStringList &to)
    {
        choose(w.cmbFromMajor, from[0]);
        choose(w.cmbFromMinor, from[1]);
        choose(w.cmbFromRevision, from[2]);
        choose(w.cmbToMajor, to[0]);
        choose(w.cmbToMinor, to[1]);
        choose(w.cmbToRevision, to[2]);
    }
    // The versions shown in the grid, left to right.
    static QStringList versionsShown(class frmVerification &w)
    {
        QStringList versions;
        // Column 0 holds the field names, so the versions start at 1. A grid with one column gives
        // an empty list.
        for (int col = 1; col < w.grid.Cols(); ++col)
            versions << w.grid.TextMatrix(0, col);
        return versions;
    }
};

TEST_F(frmVerificationTest, WithThreeNamesTheSecondIsChosenAndItsWholeRangeShownAndMarked)
{
    startUp();
    for (const char *name : {"Cedar", "Birch", "Alder"})
        storeAcquisition(QString::fromLatin1(name), QStringLiteral("Tree Client"));
    recordRow("Birch", {1, 9, 5}, {{"Proceeds", "£1"}, {"Pelmar", "£7"}});
    recordRow("Birch", {1, 10, 0}, {{"Proceeds", "£1"}, {"Pelmar", "£8"}});
    recordRow("Birch", {2, 0, 3}, {{"Proceeds", "£2"}, {"Pelmar", "£8"}});
    class frmVerification &w = frmVerification();
    w.Show();
    EXPECT_EQ(w.Caption(), "Verification Routine");
    // The names come back sorted although they were stored as Cedar, Birch, Alder. That puts Birch
    // second, which is why it was given the rows.
    EXPECT_EQ(entries(w.cmbAcquisitions), (QStringList{"Alder", "Birch", "Cedar"}));
    EXPECT_EQ(w.cmbAcquisitions.Text(), "Birch");
    // Each part's values on its own: lowest first in From, highest first in To.
    EXPECT_EQ(entries(w.cmbFromMajor), (QStringList{"1", "2"}));
    // The minor parts 9, 10 and 0 are sorted as numbers; as text, 10 would come before 9.
    EXPECT_EQ(entries(w.cmbFromMinor), (QStringList{"0", "9", "10"}));
    EXPECT_EQ(entries(w.cmbToRevision), (QStringList{"5", "3", "0"}));
    // The parts are chosen apart from one another, so the To minor is 10 although the highest
    // version recorded, 2.0.3, has minor 0.
    EXPECT_EQ(w.cmbToMinor.Text(), "10");
    EXPECT_EQ(versionsShown(w), (QStringList{"1.9.5", "1.10.0", "2.0.3"}));
    // A version is marked against the column to its left, so the first has no marks. Pelmar goes
    // from £7 to £8 in 1.10.0, and Proceeds from £1 to £2 in 2.0.3.
    EXPECT_EQ(redRows(w.grid, 1), QStringList{});
    EXPECT_EQ(redRows(w.grid, 2), QStringList{"Pelmar"});
    EXPECT_EQ(redRows(w.grid, 3), QStringList{"Proceeds"});
}

TEST_F(frmVerificationTest, WithTwoNamesNothingIsChosen)
{
    startUp();
    storeAcquisition(QStringLiteral("One"), QStringLiteral("Pair Client"));
    storeAcquisition(QStringLiteral("Two"), QStringLiteral("Pair Client"));
    recordRow("One", {1, 0, 0});
    recordRow("One", {1, 1, 0});
    frmVerification().Show();
    // Nothing is chosen even though One has two versions that could be compared. Until a name is
    // chosen, the version lists stay empty and the grid has only its column of field names.
    EXPECT_EQ(frmVerification().cmbAcquisitions.ListIndex(), -1);
    EXPECT_EQ(frmVerification().grid.Cols(), 1);
    EXPECT_EQ(frmVerification().cmbFromMajor.ListCount(), 0);
}

TEST_F(frmVerificationTest, VersionsCompareAsNumbersPartByPart)
{
    startUp();
    storeAcquisition(QStringLiteral("Spruce"), QStringLiteral("Tree Client"));
    storeAcquisition(QStringLiteral("Pine"), QStringLiteral("Tree Client"));
    // Each version stores its own text as Proceeds, so that neighbouring columns differ in that
    // field.
    for (const VerificationDatabase::Version v : {VerificationDatabase::Version{1, 2, 15}, {1, 9, 5}, {1, 9, 7},
                                                  {1, 10, 0}, {2, 0, 0}})
        recordRow("Spruce", v, {{"Proceeds", v.Text()}});
    class frmVerification &w = frmVerification();
    w.Show();
    // Sorted, Pine comes before Spruce, so Spruce is at index 1. With two names none is chosen on
    // opening, and the test has to do it.
    w.cmbAcquisitions.setListIndex(1);
    ASSERT_EQ(w.cmbAcquisitions.Text(), "Spruce");

    // 1.2.15 comes before 1.10.0, and 1.9.7 lies between 1.9.5 and 2.0.0.
    chooseRange(w, {"1", "2", "15"}, {"1", "10", "0"});
    // Compared as text, 1.10.0 would come before 1.2.15 and this range would be refused.
    w.cmdGo.setValue(true);
    EXPECT_EQ(versionsShown(w), (QStringList{"1.2.15", "1.9.5", "1.9.7", "1.10.0"}));
    chooseRange(w, {"1", "9", "5"}, {"2", "0", "0"});
    w.cmdGo.setValue(true);
    EXPECT_EQ(versionsShown(w), (QStringList{"1.9.5", "1.9.7", "1.10.0", "2.0.0"}));
    // Column 4 is 2.0.0, the last of the four versions shown.
    EXPECT_EQ(redRows(w.grid, 4), QStringList{"Proceeds"});

    // A From that does not precede the To leaves the grid as it was.
    for (const auto &[from, to] : {std::pair{QStringList{"1", "10", "0"}, QStringList{"1", "9", "7"}},
                                   std::pair{QStringList{"1", "9", "7"}, QStringList{"1", "9", "7"}}}) {
        // The first pair runs backwards and the second has equal ends; both are refused. As text,
        // 1.10.0 would precede 1.9.7, so the first pair also tests the comparison by number.
        chooseRange(w, from, to);
        env.answers()
            .expect("The 'From' version number must precede the 'To' version number", ui::vbOK)
            .icon(ui::vbCritical)
            .title("Verification");
        w.cmdGo.setValue(true);
        EXPECT_EQ(versionsShown(w), (QStringList{"1.9.5", "1.9.7", "1.10.0", "2.0.0"}));
    }
}

TEST_F(frmVerificationTest, ANameWithFewerThanTwoRowsSaysSoAndGoDoesNothing)
{
    startUp();
    for (const char *name : {"Elm", "Fir", "Oak"})
        storeAcquisition(QString::fromLatin1(name), QStringLiteral("Tree Client"));
    recordRow("Oak", {1, 0, 0});
    recordRow("Elm", {1, 0, 0});
    recordRow("Elm", {1, 0, 1});
    // Opening with three names chooses the second, Fir, which has no rows. The message therefore
    // comes up during Show and has to be queued before it.
    env.answers().expect("There are no recorded acquisitions", ui::vbOK).icon(ui::vbCritical).title("Verification");
    class frmVerification &w = frmVerification();
    w.Show();
    EXPECT_EQ(w.cmbAcquisitions.Text(), "Fir");
    // While this flag is set Go does nothing, so the grid keeps its single column.
    EXPECT_TRUE(w.blnNothingToCompare);
    w.cmdGo.setValue(true);
    EXPECT_EQ(w.grid.Cols(), 1);

    env.answers().expect("There is only one recorded acquistion", ui::vbOK).icon(ui::vbInformation).title("Verification");
    // The sorted list is Elm, Fir, Oak, so this is Oak. Its single row brings a different message,
    // with the information icon, and still leaves the version lists empty.
    w.cmbAcquisitions.setListIndex(2);
    EXPECT_EQ(w.cmbFromMajor.ListCount(), 0);
    w.cmdGo.setValue(true);
    EXPECT_EQ(w.grid.Cols(), 1);

    // A name with two rows makes Go work again.
    w.cmbAcquisitions.setListIndex(0);
    EXPECT_FALSE(w.blnNothingToCompare);
    w.cmdGo.setValue(true);
    EXPECT_EQ(versionsShown(w), (QStringList{"1.0.0", "1.0.1"}));
}

TEST_F(frmVerificationTest, ANameTypedIntoTheChoiceIsLookedUpAsAName)
{
    startUp();
    storeAcquisition(QStringLiteral("Larch"), QStringLiteral("Tree Client"));
    storeAcquisition(QStringLiteral("Maple"), QStringLiteral("Tree Client"));
    recordRow("Larch", {1, 0, 0});
    recordRow("Larch", {1, 1, 0});
    class frmVerification &w = frmVerification();
    w.Show();
    // Larch has two rows to compare, so Go is not held back and really looks up the name typed
    // next.
    w.cmbAcquisitions.setListIndex(0);
    // Go reads the rows of the name as typed; joined into the statement, this would take every row.
    w.cmbAcquisitions.setText(QStringLiteral("Nobody' OR 'a' = 'a"));
    w.cmdGo.setValue(true);
    EXPECT_EQ(w.grid.Cols(), 1);
}

TEST_F(frmVerificationTest, AMissingVerificationDatabaseIsReportedWhenANameIsChosen)
{
    startUp();
    storeAcquisition(QStringLiteral("Ash"), QStringLiteral("Tree Client"));
    // Removed after the start-up but before the window opens. With one name nothing is chosen on
    // opening, so Show raises no error and the first one comes with the choice.
    ASSERT_TRUE(QFile::remove(verificationPath()));
    class frmVerification &w = frmVerification();
    w.Show();
    env.answers()
        .expect(TextMatcher::startsWith("Error occured in cmbAcquisitions_Click\n3024: "), ui::vbOK)
        .icon(ui::vbCritical);
    w.cmbAcquisitions.setListIndex(0);
    // The failed choice has to leave the flag set, so that Go does nothing instead of running into
    // the same error again.
    EXPECT_TRUE(w.blnNothingToCompare);
    w.cmdGo.setValue(true);
    EXPECT_EQ(w.grid.Cols(), 1);
}

} // namespace
