#include "reports/tests/ReportFixture.h"

#include "activestate/clsActiveDetails.h"
#include "entry/frmAcq.h"
#include "entry/frmAssetStatus.h"
#include "platform/ui/Form.h"
#include "platform/workbook/Office.h"
#include "platform/workbook/Workbook.h"
#include "reports/clsReport.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace pelmartest {

namespace {

template <class Box> void type(Box &box, const QString &text)
{
    box.SetFocus();
    QWidget *edit = box.widget()->template findChild<QLineEdit *>();
    QTest::keyClicks(edit ? edit : box.widget(), text);
}

} // namespace

ReportTest::ReportTest()
{
    QDir().mkpath(templateFolder());
    for (const char *name : {"Pelmar.xls", "Pelmar Optimise.xls", "March 82.xls"})
        QFile::copy(QStringLiteral(PELMAR_PROGRAM_DIR "/Database/") + QLatin1String(name),
                    templateFolder() + QLatin1Char('/') + QLatin1String(name));
    // The timer's annual exemption question would come in the middle of a report's progress.
    store(QStringLiteral("AutoAnnual"), QStringLiteral("False"));
    showMainWindow();
    modSetupGlobal::objReport->OfficeProfileFolder(env.root() + QStringLiteral("/office"));
}

ReportTest::~ReportTest()
{
    m_reader.reset();
    modSetupGlobal::objReport.reset();
}

frmAcq &ReportTest::typeAcquisition(const Entry &entry)
{
    frmMDI().tlbTop.Buttons(QStringLiteral("New")).click();
    frmAcq &w = *modSetupGlobal::objActiveDetails->ActiveAcquisition();
    w.cmbClientName.setText(QStringLiteral("Dora Lee"));
    w.cmbClientRef.setText(QStringLiteral("DL1"));
    type(w.dtxAcquisition, QString::fromUtf8(entry.acquired));
    type(w.dtxDisposal, QString::fromUtf8(entry.disposed));
    modals.expect(QStringLiteral("frmAssetStatus"),
                  [](ui::Form &f) { static_cast<class frmAssetStatus &>(f).cmdOK.setValue(true); });
    w.cmdAssetStatus.setValue(true);
    type(w.txtAcqCost, QString::fromUtf8(entry.cost));
    type(w.txtProceeds, QString::fromUtf8(entry.proceeds));
    if (*entry.disposalCosts)
        type(w.txtDispIncidental, QString::fromUtf8(entry.disposalCosts));
    if (*entry.description)
        w.txtDescription.setText(QString::fromUtf8(entry.description));
    w.txtDescription.SetFocus();
    return w;
}

QString ReportTest::workingCopy(int n, const QString &base) const
{
    return env.programFolder() + QLatin1Char('/') + base + QString::number(n) + QStringLiteral(".xls");
}

workbook::Workbook ReportTest::readBack(const QString &path)
{
    if (!m_reader)
        m_reader = std::make_unique<workbook::Office>(env.root() + QStringLiteral("/reader"));
    return m_reader->open(path);
}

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

QString ReportTest::templateFolder() const
{
    return env.programFolder() + QStringLiteral("/Database");
}

} // namespace pelmartest
