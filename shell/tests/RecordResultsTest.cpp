// The developer's Record Results command on published worked examples, with the show-variations window
// it opens afterwards, the overwrite question, a missing verification database and the entries that
// only a developer sees.
#include "shell/tests/VerificationFixture.h"

#include "activestate/clsActiveDetails.h"
#include "platform/basic/DateFunctions.h"
#include "platform/files/Application.h"
#include "platform/ui/Screen.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "platform/ui/Form.h"
#include "shell/frmVerification2.h"
#include "startup/modSetupGlobal.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;
using pelmartest::TextMatcher;

namespace {

// The texts are read strictly as day/month/year, so "01/06/2009" is 1 June whatever the locale of
// the machine.
vb::Date day(const char *text)
{
    return vb::fromQDate(QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")));
}

// A published example stored as a saved acquisition. Sources: HMRC Capital Gains Manual CG17318
// (indexation from 6/4/88 example); docstoc "Capital Gains Tax Comparison", scenario 1 (ii) (business
// taper to 5/4/2008); HMRC CG18200 (annual exempt amount example); askaboutmoney.com, "Capital gains tax
// allowance - difference between Ireland and UK" (a UK example at the single 18% rate).
struct StoredExample {
    // Becomes the save title and is what stored() looks for in the Acquisition column, so each
    // example needs a name of its own. It goes into quoted SQL text there, so it must not hold an
    // apostrophe.
    const char *name;
    const char *acquired;
    const char *disposed;
    float cost;
    float proceeds;
    float disposalCosts;
    float exemption;
    float losses;
    // A percentage: 18 turns a taxable gain of £4,400 into £792.
    float rate;
    bool business;
    const char *itemDate; // one enhancement item, or none
    double itemValue;
};

// Net proceeds are 180,000 - 2,000 = 178,000 and expenditure is 80,000 + 20,000 = 100,000. The
// item is dated after April 1998 and earns no indexation, so the 47,680 is 0.596 of the 80,000
// cost alone. That leaves a gain of 178,000 - 100,000 - 47,680 = 30,320.
const StoredExample kIX1{"Indexation to April 1998", "15/06/1987", "15/09/1999", 80000, 180000, 2000, 0, 0, 40, false,
                         "15/07/1998", 20000};
// The gain of 1,500,000 loses 75% to business taper (1,125,000), leaving 375,000. Less the
// exemption of 9,200 that is 365,800, and 40% of it is 146,320.
const StoredExample kTP1{"Business taper", "05/04/2003", "05/04/2008", 500000, 2000000, 0, 9200, 0, 40, true,
                         nullptr, 0};
// With no cost the gain is the 15,000 of proceeds. The loss comes off first, giving 14,000, then
// the exemption, giving 3,400.
const StoredExample kLA1{"Loss and exemption", "01/06/2009", "01/06/2010", 0, 15000, 0, 10600, 1000, 18, false,
                         nullptr, 0};
// 15,000 - 10,600 = 4,400 taxable, and 18% of that is 792. The second version in the first test
// changes only this example.
const StoredExample kRT1{"Single rate", "01/06/2009", "01/07/2011", 0, 15000, 0, 10600, 0, 18, false, nullptr, 0};

class RecordResultsTest : public pelmartest::VerificationTest {
protected:
    // Writes through objActiveDetails->dbMain, so every test calls startUp() first. The fixture
    // makes the acquisition row, and its id ties the child rows to it.
    void storeExample(const StoredExample &example)
    {
        const qint32 id = storeAcquisition(QString::fromLatin1(example.name), QStringLiteral("Published Examples"));
        db::Database &db = objActiveDetails->dbMain;
        // The values are bound by position: nine markers, nine values, the id last. A column added
        // to the text needs its value at the same place in the list.
        db.Execute(QStringLiteral("UPDATE tblAcquisition SET dtDate = ?, dtDisposal = ?, sngCost = ?, "
                                  "sngDisposalValue = ?, sngIncidentalDisposalCosts = ?, sngAnnualExemption = ?, "
                                  "sngLoses = ?, sngTaxRate = ? WHERE ID = ?"),
                   {day(example.acquired), day(example.disposed), example.cost, example.proceeds, example.disposalCosts,
                    example.exemption, example.losses, example.rate, id});
        // A single period covers the whole holding, so the example is either all business or all
        // non-business.
        db.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                                  "VALUES (?, 1, ?, ?, ?)"),
                   {id, day(example.acquired), day(example.disposed), example.business});
        if (example.itemDate)
            db.Execute(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (?, ?, ?)"),
                       {id, day(example.itemDate), example.itemValue});
    }

    // Shows the main window of the installation started up already; its open dialog is cancelled.
    void showStartedMainWindow()
    {
        // Has to be queued before Show(), because the open dialog comes up while the main window
        // is being shown.
        modals.expect(QStringLiteral("frmOpen"),
                      [](ui::Form &f) { static_cast<class frmOpen &>(f).cmdCancel.setValue(true); });
        frmMDI().Show();
    }

    // Chooses Record Results as the developer does; the run ends with its message.
    void recordResults()
    {
        // Queued before the command runs, since the box is answered while trigger() is still at
        // work. A test that expects other boxes first must queue them before calling this.
        env.answers().expect("Results Recorded", ui::vbOK).icon(ui::vbInformation).title("Verification Routine");
        frmMDI().mnuRecordResults.trigger();
    }

    // Reads one recorded field of an example for one version. Unless exactly one row matches, the
    // result is a text such as "(0 rows)", so a missing or doubled record shows up in the failed
    // comparison.
    QString stored(const StoredExample &example, const QString &field, VerificationDatabase::Version version)
    {
        const QStringList rows = storedRows(QStringLiteral("SELECT %1 FROM tblVerification WHERE Acquisition = '%2' AND "
                                                           "appmajor = %3 AND appminor = %4 AND apprevision = %5")
                                                .arg(field, QString::fromLatin1(example.name))
                                                .arg(version.major)
                                                .arg(version.minor)
                                                .arg(version.revision));
        return rows.size() == 1 ? rows.first() : QStringLiteral("(%1 rows)").arg(rows.size());
    }
};

TEST_F(RecordResultsTest, AChangedInputInANewVersionIsTheOneVariationListedAndMarked)
{
    startUp();
    for (const StoredExample *example : {&kIX1, &kTP1, &kLA1, &kRT1})
        storeExample(*example);
    showStartedMainWindow();
    // Set before recording, because the rows are stored under the running version and looked up by
    // it below.
    files::Application::setVersion(2, 9, 5);
    recordResults();

    // Every example recorded as its window showed it, with the published figures.
    EXPECT_EQ(storedRows("SELECT COUNT(*) FROM tblVerification"), QStringList{"4"});
    struct PublishedFigure {
        const StoredExample *example;
        const char *field;
        const char *figure;
    };
    // Compared as text, pound sign and thousands separators included, so a change of format fails
    // here as well as a change of amount.
    const PublishedFigure figures[] = {
        {&kIX1, "NetProceeds", "£178,000"},
        {&kIX1, "ExpenditureSub", "£100,000"},
        {&kIX1, "Indexation", "£47,680"},
        {&kIX1, "IndexationGain", "£30,320"},
        {&kTP1, "TaperRelief", "£1,125,000"},
        {&kTP1, "ChargeableGain", "£375,000"},
        {&kTP1, "GainTaxable", "£365,800"},
        {&kTP1, "Pelmar", "£146,320"},
        {&kLA1, "Indexation", "n/a"},
        {&kLA1, "GainBeforeTaper", "£14,000"},
        {&kLA1, "GainTaxable", "£3,400"},
        {&kRT1, "GainTaxable", "£4,400"},
        {&kRT1, "Pelmar", "£792"},
    };
    for (const PublishedFigure &f : figures)
        EXPECT_EQ(stored(*f.example, f.field, {2, 9, 5}), f.figure) << f.example->name << " " << f.field;
    // All 22 fields written, the due date as the window derived it.
    const QStringList rt1 = storedRows(QStringLiteral("SELECT * FROM tblVerification WHERE Acquisition = '%1'")
                                           .arg(QString::fromLatin1(kRT1.name)));
    // Stops the test here if the row is missing, as first() may not be called on an empty list.
    ASSERT_EQ(rt1.size(), 1);
    // The row is cut into its fields, so only a field that is exactly "Null" counts.
    EXPECT_FALSE(rt1.first().split(QLatin1Char('|')).contains(QStringLiteral("Null"))) << rt1.first().toStdString();
    // A disposal on 01/07/2011 falls in the tax year ending 5 April 2012, and the tax is due on
    // the 31 January after that.
    EXPECT_EQ(stored(kRT1, "DueDate", {2, 9, 5}), "31/01/2013");
    // Each window was closed again; the variations window opened on a store of single versions.
    EXPECT_TRUE(objActiveDetails->colAcq.isEmpty());
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    ASSERT_TRUE(frmVerification2().Visible());
    EXPECT_EQ(frmVerification2().lstVerification.ListCount(), 0);
    frmVerification2().Unload();

    // A later version (2.10.0 comes after 2.9.5) with one input changed.
    files::Application::setVersion(2, 10, 0);
    // Only the acquisition changes. The rows recorded for 2.9.5 keep £15,000, which gives the two
    // versions something to differ in.
    objActiveDetails->dbMain.Execute(QStringLiteral("UPDATE tblAcquisition SET sngDisposalValue = 16000 WHERE "
                                                    "strSaveTitle = ?"),
                                     {QString::fromLatin1(kRT1.name)});
    recordResults();
    // Four new rows beside the four of 2.9.5: a new version adds and does not replace.
    EXPECT_EQ(storedRows("SELECT COUNT(*) FROM tblVerification"), QStringList{"8"});
    EXPECT_EQ(stored(kRT1, "GainTaxable", {2, 10, 0}), "£5,400");

    // The word class is needed because the function of the same name hides the type.
    class frmVerification2 &variations = frmVerification2();
    ASSERT_EQ(variations.lstVerification.ListCount(), 1);
    EXPECT_EQ(variations.lstVerification.List(0), QString::fromLatin1(kRT1.name));
    // The grid is read only after an entry has been chosen in the list.
    variations.lstVerification.setListIndex(0);
    ui::Grid &grid = variations.grdVerification;
    // Row 0 holds the versions, the older one first. Compared as text, "2.10.0" would come before
    // "2.9.5", so this also checks that the parts are compared as numbers.
    EXPECT_EQ(grid.TextMatrix(0, 1), "2.9.5");
    EXPECT_EQ(grid.TextMatrix(0, 2), "2.10.0");
    EXPECT_EQ(grid.TextMatrix(1, 1), "£15,000");
    EXPECT_EQ(grid.TextMatrix(1, 2), "£16,000");
    // The extra 1,000 runs through every figure derived from the proceeds, down to the tax, 18% of
    // 5,400 = 972 instead of 792. Only the later version's column is marked.
    EXPECT_EQ(redRows(grid, 2), (QStringList{"Proceeds", "Net Proceeds", "Gain before Indexation Allowance",
                                             "Indexation Gain", "Gain before Taper", "Chargeable Gain", "Gain Taxable",
                                             "Pelmar"}));
    EXPECT_TRUE(redRows(grid, 1).isEmpty());
}

TEST_F(RecordResultsTest, TheSameVersionAgainAsksBeforeEachOverwrite)
{
    startUp();
    storeExample(kTP1);
    storeExample(kRT1);
    showStartedMainWindow();
    recordResults();
    frmVerification2().Unload();
    // Both acquisitions change, so a kept row can be told from a replaced one: TP1 now holds
    // 2,001,000 and RT1 16,000.
    objActiveDetails->dbMain.Execute(QStringLiteral("UPDATE tblAcquisition SET sngDisposalValue = sngDisposalValue + 1000"));

    // Asked once for each acquisition, in the order they are stored: No keeps TP1's row, Yes replaces RT1's.
    env.answers()
        .expect("This version is already recorded, do you want to overwrite?", ui::vbNo)
        .buttons(ui::vbYesNo)
        .icon(0)
        .title("Pelmar");
    env.answers().expect("This version is already recorded, do you want to overwrite?", ui::vbYes);
    recordResults();
    // Still one row for each acquisition: Yes replaces the old row instead of adding a second.
    EXPECT_EQ(storedRows("SELECT COUNT(*) FROM tblVerification"), QStringList{"2"});
    const VerificationDatabase::Version running = VerificationDatabase::RunningVersion();
    EXPECT_EQ(stored(kTP1, "Proceeds", running), "£2,000,000");
    EXPECT_EQ(stored(kRT1, "Proceeds", running), "£16,000");
}

TEST_F(RecordResultsTest, AMainDatabaseOfAnotherNameHasItsVerificationDatabaseBesideIt)
{
    const QString other = env.programFolder() + QStringLiteral("/Database/Practice data.mdb");
    // Renamed, and the setting pointed at the new name, before startUp() so that the start already
    // finds the database there.
    ASSERT_TRUE(QFile::rename(databasePath(), other));
    store(QStringLiteral("Database Path"), other);
    startUp();
    storeExample(kRT1);
    showStartedMainWindow();
    recordResults();
    EXPECT_EQ(storedRows("SELECT Acquisition FROM tblVerification"), QStringList{QString::fromLatin1(kRT1.name)});
    EXPECT_EQ(frmVerification2().lstVerification.ListCount(), 0);
}

TEST_F(RecordResultsTest, AMissingVerificationDatabaseIsReportedAndNothingStaysOpen)
{
    startUp();
    storeExample(kRT1);
    showStartedMainWindow();
    // Removed only after the start, so it is the command itself that meets the missing file.
    ASSERT_TRUE(QFile::remove(verificationPath()));
    env.answers()
        .expect(TextMatcher::startsWith("Error occured in mnuRecordResults_Click\n3024: "), ui::vbOK)
        .icon(ui::vbCritical);
    // Triggered directly, because recordResults() would also queue the "Results Recorded" box,
    // which does not come when the command fails.
    frmMDI().mnuRecordResults.trigger();
    EXPECT_TRUE(objActiveDetails->colAcq.isEmpty());
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    EXPECT_FALSE(frmVerification2().Visible());
    // The failed command must not leave a new, empty file in place of the missing one.
    EXPECT_FALSE(QFile::exists(verificationPath()));

    env.answers()
        .expect(TextMatcher::startsWith("Error occured in mnuShowVariations_Click\n3024: "), ui::vbOK)
        .icon(ui::vbCritical);
    frmMDI().mnuShowVariations.trigger();
    EXPECT_FALSE(frmVerification2().Visible());

    // Once the file is back the window opens on what it holds.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("PELMAR_DELIVERED_DIR") + "/Database/Verification.mdb", verificationPath()));
    // Two versions of one acquisition with different proceeds make a single variation, hence one
    // entry in the list for two rows.
    recordRow(QString::fromLatin1(kRT1.name), {1, 0, 0}, {{"Proceeds", "£1"}});
    recordRow(QString::fromLatin1(kRT1.name), {1, 0, 1}, {{"Proceeds", "£2"}});
    frmMDI().mnuShowVariations.trigger();
    ASSERT_TRUE(frmVerification2().Visible());
    EXPECT_EQ(frmVerification2().lstVerification.ListCount(), 1);
}

} // namespace
