#pragma once

#include "reports/tests/WorkingsFixture.h"

#include "platform/workbook/Office.h"

#include <QString>

#include <memory>

namespace pelmartest {

/**
 * Workings windows and reports over the delivered templates: a copy of each template in the test's
 * own report folder, a report object that reads them, and an office of the test's own to read back
 * what a report wrote.
 *
 *     frmAcq &w = typeIn({...});
 *     modSetupGlobal::objReport->IndexationReport(ActiveDetails());
 *     workbook::Workbook book = reader().open(modSetupGlobal::objReport->WorkingFile());
 */
class ReportsTest : public WorkingsTest {
protected:
    ReportsTest();
    ~ReportsTest() override;

    // The folder the report object takes its templates from.
    QString reportFolder() const;
    // An office for reading workbooks back, started on first use.
    workbook::Office &reader();
    // The office processes still running whose command line holds the text.
    static int officeProcesses(const QString &commandLinePart);

private:
    std::unique_ptr<workbook::Office> m_reader;
};

} // namespace pelmartest
