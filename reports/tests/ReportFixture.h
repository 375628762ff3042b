#pragma once

#include "shell/tests/ShellFixture.h"

#include <QString>
#include <memory>

class frmAcq;
namespace workbook { class Office; class Workbook; }

namespace pelmartest {

/**
 * The main window of a test's own installation with the delivered report templates in its
 * Database folder, an acquisition typed into a new window, and an office of the test's own to read
 * back the working copies the reports write.
 *
 *     frmAcq &w = typeAcquisition({"15/06/1987", "15/09/1999", "80000", "180000", "2000"});
 *     frmMDI().tlbTop.Buttons("Report").click();
 *     workbook::Workbook copy = readBack(workingCopy(1));
 */
class ReportTest : public ShellTest {
public:
    struct Entry {
        const char *acquired;
        const char *disposed;
        const char *cost;
        const char *proceeds;
        const char *disposalCosts = "";
        const char *description = "";
    };

protected:
    ReportTest();
    ~ReportTest() override;

    // Types the acquisition into a new window; its holding is the one period the asset status
    // dialog proposes.
    frmAcq &typeAcquisition(const Entry &entry);
    // "<program folder>/Pelmar Report<n>.xls" and its kind for other templates.
    QString workingCopy(int n, const QString &base = QStringLiteral("Pelmar Report")) const;
    // Opens a working copy in the test's reading office.
    workbook::Workbook readBack(const QString &path);
    // The report object's office processes still running.
    int reportOffices() const;
    QString templateFolder() const;

private:
    std::unique_ptr<workbook::Office> m_reader;
};

} // namespace pelmartest
