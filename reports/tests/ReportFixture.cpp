/*
 * Sets up a main window over private copies of the report templates and gives tests two ways to an
 * acquisition: typed through the controls, or written to the database and opened by title. Reports
 * then leave numbered working copies in the program folder, which a separate office reads back.
 * The report's office and the reading office have different profile folders, and the process count
 * relies on that to tell them apart. Both are released before the base fixture is torn down.
 */
#include "reports/tests/ReportFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsOptimise.h"
#include "entry/frmAcq.h"
#include "entry/frmAssetStatus.h"
#include "platform/basic/DateFunctions.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/workbook/Office.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "reports/clsReport.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace pelmartest {

namespace {

// Sends key presses to the box, so its own key handling runs as it would for a user. When the
// control wraps a line edit the keys must go to that inner edit; findChild() looks at descendants
// alone, so a control without one gets the keys itself.
template <class Box> void type(Box &box, const QString &text)
{
    box.SetFocus();
    QWidget *edit = box.widget()->template findChild<QLineEdit *>();
    QTest::keyClicks(edit ? edit : box.widget(), text);
}

// Expects two-digit days and months, as in "05/04/2003". Text in another form parses to an invalid
// QDate.
vb::Date day(const char *text)
{
    return vb::fromQDate(QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")));
}

} // namespace

ReportTest::ReportTest()
{
    QDir().mkpath(templateFolder());
    // Tests delete or rebuild templates, so they work on copies and leave the delivered ones
    // untouched.
    for (const char *name : {"Pelmar.xls", "Pelmar Optimise.xls", "March 82.xls"})
        QFile::copy(QStringLiteral(PELMAR_PROGRAM_DIR "/Database/") + QLatin1String(name),
                    templateFolder() + QLatin1Char('/') + QLatin1String(name));
    // The timer's annual exemption question would come in the middle of a report's progress.
    store(QStringLiteral("AutoAnnual"), QStringLiteral("False"));
    showMainWindow();
    // reportOffices() recognises the report's office by this path; the two must stay the same.
    modSetupGlobal::objReport->OfficeProfileFolder(env.root() + QStringLiteral("/office"));
}

// Runs before the base class destructor, so the offices are let go while the test's environment
// still exists.
ReportTest::~ReportTest()
{
    m_reader.reset();
    modSetupGlobal::objReport.reset();
}

// Goes through the controls in the order a user would. The dates come before the asset status
// button, because the period its dialog proposes rests on them.
frmAcq &ReportTest::typeAcquisition(const Entry &entry)
{
    frmMDI().tlbTop.Buttons(QStringLiteral("New")).click();
    frmAcq &w = *modSetupGlobal::objActiveDetails->ActiveAcquisition();
    w.cmbClientName.setText(QStringLiteral("Dora Lee"));
    w.cmbClientRef.setText(QStringLiteral("DL1"));
    type(w.dtxAcquisition, QString::fromUtf8(entry.acquired));
    type(w.dtxDisposal, QString::fromUtf8(entry.disposed));
    // The answer has to be registered before the button is pressed: the dialog is modal, and the
    // press does not return until it has been closed.
    modals.expect(QStringLiteral("frmAssetStatus"),
                  [](ui::Form &f) { static_cast<class frmAssetStatus &>(f).cmdOK.setValue(true); });
    w.cmdAssetStatus.setValue(true);
    type(w.txtAcqCost, QString::fromUtf8(entry.cost));
    type(w.txtProceeds, QString::fromUtf8(entry.proceeds));
    // An empty string means the box is not touched at all, which differs from typing a zero.
    if (*entry.disposalCosts)
        type(w.txtDispIncidental, QString::fromUtf8(entry.disposalCosts));
    if (*entry.description)
        w.txtDescription.setText(QString::fromUtf8(entry.description));
    // Takes the focus off the amount box typed last, so that its entry is finished before the
    // caller uses the window.
    w.txtDescription.SetFocus();
    return w;
}

// Creates the acquisition row first, because its ID ties the rows of the other tables to it. The
// values are bound in the order of the placeholders, so a column added to a statement needs its
// value at the same position.
frmAcq &ReportTest::openSaved(const Saved &saved)
{
    db::Database &db = modSetupGlobal::objActiveDetails->dbMain;
    const qint32 id = storeAcquisition(QString::fromLatin1(saved.title), QStringLiteral("Published Examples"));
    // The acquisition date is bound twice, for dtDate and again for dtBusinessQual.
    db.Execute(QStringLiteral("UPDATE tblAcquisition SET dtDate = ?, dtDisposal = ?, sngCost = ?, sngDisposalValue = ?, "
                              "sngIncidentalDisposalCosts = ?, sngAnnualExemption = ?, sngLoses = ?, sngTaxRate = ?, "
                              "dtBusinessQual = ?, strDescription = ? WHERE ID = ?"),
               {day(saved.acquired), day(saved.disposed), float(saved.cost), float(saved.proceeds),
                float(saved.disposalCosts), float(saved.exemption), float(saved.losses), saved.rate,
                day(saved.acquired), QString::fromUtf8(saved.description), id});
    // The cast drops any fraction before scaling, so 1250.75 would be stored as 1250. With a value
    // of 0 the column keeps what storeAcquisition() put there.
    if (saved.value1982 > 0)
        db.Execute(QStringLiteral("UPDATE tblAcquisition SET dbl1982Value = ? WHERE ID = ?"),
                   {vb::Currency::fromScaled(qint64(saved.value1982) * vb::Currency::kScale), id});
    for (const Item &item : saved.items)
        db.Execute(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (?, ?, ?)"),
                   {id, day(item.date), item.value});
    // Periods are numbered from 1 in list order, so the caller must give them in the order of the
    // holding: two periods get 1 and 2.
    int chain = 0;
    for (const Period &period : saved.periods)
        db.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) VALUES (?, ?, ?, ?, ?)"),
                   {id, ++chain, day(period.from), day(period.to), period.business});
    // Without claims no row is written, which is not the same as a row of zeros. The three
    // business percentages are fixed at 100.
    if (const auto &c = saved.claims)
        db.Execute(QStringLiteral("INSERT INTO tblClaims (acqID, s152, sels152, s165, sels165, s260, sels260, selretrelief, "
                                  "retRelief, retreliefindexedgain, HoldOverBProp, RollOverBProp, RetirementBProp, "
                                  "selEntRelief, PreviousEntRelief, EntreGainToUse, EntreBalance) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, 100, 100, ?, ?, ?, ?)"),
                   {id, c->s152, c->selS152, c->s165, c->selS165, c->s260, c->selS260, c->selRetRelief,
                    c->previousRetRelief, c->previousIndexedGain, c->selEntRelief, c->previousEntRelief,
                    c->entreGainToUse, c->entreBalance});
    // Comes after the inserts, so that the window opens on the complete set of rows.
    modSetupGlobal::objActiveDetails->OpenAcquisition(QString::fromLatin1(saved.title));
    return *modSetupGlobal::objActiveDetails->ActiveAcquisition();
}

// Must be the first report of a test, since it looks at the first opened address and at copy
// number 1. The message is registered before the click that brings it up. value(0) gives an empty
// string when nothing was opened, so the comparison fails without reading past the list.
workbook::Sheet ReportTest::mainReport()
{
    env.answers().expect("Printer not found - Print Preview is not available", ui::vbOK);
    frmMDI().mnuMainReport.Click();
    EXPECT_EQ(env.answers().openedUrls().value(0), workingCopy(1));
    return readBack(workingCopy(1)).sheet(QStringLiteral("Main"));
}

// Compares the rows where printed pages start with the rows named Sect1Start to Sect7Start. If
// sect6end is at row 75, a page starting at row 60 must match one of those names, while a page
// starting at row 90 is not compared.
void ReportTest::expectPagesStartAtSections(const workbook::Sheet &main)
{
    QList<int> starts;
    for (int n = 1; n <= 7; ++n)
        starts << main.range(QStringLiteral("Sect%1Start").arg(n)).row();
    const int lastExamined = main.range(QStringLiteral("sect6end")).row();
    const QList<int> pages = main.pageStarts();
    ASSERT_FALSE(pages.isEmpty());
    int manual = 0;
    for (int page : pages) {
        if (page <= lastExamined) {
            EXPECT_TRUE(starts.contains(page)) << "a page starts inside a section at row " << page;
        }
        // Adds 1 for a manual break and 0 for an automatic one, including pages past sect6end.
        manual += main.isManualPageBreak(page);
    }
    // Text for the failure message: page rows first, then section rows with an "s", such as "1 40
    // s1 s38".
    QStringList layout;
    for (int page : pages)
        layout << QString::number(page);
    for (int start : starts)
        layout << QStringLiteral("s") + QString::number(start);
    EXPECT_GE(manual, 1) << layout.join(QLatin1Char(' ')).toStdString();
}

QString ReportTest::workingCopy(int n, const QString &base) const
{
    return env.programFolder() + QLatin1Char('/') + base + QString::number(n) + QStringLiteral(".xls");
}

// The office starts on the first call and is kept for later ones, so a test that reads nothing
// back does not pay for it. Its "/reader" profile keeps it out of reportOffices().
workbook::Workbook ReportTest::readBack(const QString &path)
{
    if (!m_reader)
        m_reader = std::make_unique<workbook::Office>(env.root() + QStringLiteral("/reader"));
    return m_reader->open(path);
}

// Searches the raw bytes of each command line. Arguments are separated there by null bytes, but
// the path lies within one argument and is found whole. A process that ends between the listing
// and the opening is skipped.
int ReportTest::reportOffices() const
{
    const QByteArray profile = (env.root() + QStringLiteral("/office")).toLocal8Bit();
    int count = 0;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(profile))
            ++count;
    }
    return count;
}

// Makes a separate object for each pair, the first number becoming the date and the second the
// value, so changing one candidate leaves the others alone.
std::shared_ptr<QList<std::shared_ptr<clsOptimise>>> ReportTest::candidates(const QList<std::pair<double, double>> &list)
{
    auto col = std::make_shared<QList<std::shared_ptr<clsOptimise>>>();
    for (const auto &[date, value] : list) {
        auto c = std::make_shared<clsOptimise>();
        c->dtDate = vb::Date(date);
        c->dblValue = value;
        col->append(c);
    }
    return col;
}

QString ReportTest::templateFolder() const
{
    return env.programFolder() + QStringLiteral("/Database");
}

} // namespace pelmartest
