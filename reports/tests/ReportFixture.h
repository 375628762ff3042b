#pragma once

#include "shell/tests/ShellFixture.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>
#include <utility>

class clsOptimise;
class frmAcq;
namespace workbook { class Office; class Sheet; class Workbook; }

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

    // A saved acquisition's rows, dates written dd/mm/yyyy.
    struct Item {
        const char *date;
        double value;
    };
    struct Period {
        bool business;
        const char *from;
        const char *to;
    };
    struct Claims {
        qint32 s152 = 0;
        bool selS152 = false;
        qint32 s165 = 0;
        bool selS165 = false;
        qint32 s260 = 0;
        bool selS260 = false;
        bool selRetRelief = false;
        double previousRetRelief = 0;
        double previousIndexedGain = 0;
        bool selEntRelief = false;
        double previousEntRelief = 0;
        double entreGainToUse = 0;
        double entreBalance = 0;
    };
    struct Saved {
        const char *title;
        const char *acquired;
        const char *disposed;
        double cost;
        double proceeds;
        double disposalCosts = 0;
        double exemption = 0;
        double losses = 0;
        float rate = 0;
        std::vector<Item> items = {};
        std::vector<Period> periods = {};
        std::optional<Claims> claims = {};
        double value1982 = 0; // the 31 March 1982 value, none when 0
        const char *description = "Ordinary shares";
    };

protected:
    ReportTest();
    ~ReportTest() override;

    // Types the acquisition into a new window; its holding is the one period the asset status
    // dialog proposes.
    frmAcq &typeAcquisition(const Entry &entry);
    // Stores the acquisition as a saved one of the client "Published Examples" and opens it as the
    // active window.
    frmAcq &openSaved(const Saved &saved);
    // The main report of the active window previewed where there is no printer (the copy alone is
    // shown), read back: its sheet "Main".
    workbook::Sheet mainReport();
    // No printed page starts inside a section of the main sheet down to sect6end; at least one
    // section was moved to a page of its own.
    static void expectPagesStartAtSections(const workbook::Sheet &main);
    // "<program folder>/Pelmar Report<n>.xls" and its kind for other templates.
    QString workingCopy(int n, const QString &base = QStringLiteral("Pelmar Report")) const;
    // Opens a working copy in the test's reading office.
    workbook::Workbook readBack(const QString &path);
    // The report object's office processes still running.
    int reportOffices() const;
    QString templateFolder() const;
    // Candidates of a disposal-date search: day number and value of each, in order.
    static std::shared_ptr<QList<std::shared_ptr<clsOptimise>>> candidates(const QList<std::pair<double, double>> &list);

private:
    std::unique_ptr<workbook::Office> m_reader;
};

} // namespace pelmartest
