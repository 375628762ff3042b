/*
 * Checks the builder that turns plain-text descriptions into workbooks, and the finished templates
 * the program is delivered with. The first two tests write small descriptions into the test's own
 * folder and build from them, one reading the saved workbook back and the other expecting an
 * error. The last opens copies of the delivered templates and checks the sheets, named ranges and
 * shape in them.
 */
#include "delivery/TemplateBuilder.h"

#include "platform/basic/RuntimeError.h"
#include "platform/workbook/Office.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Shape.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace workbook;

namespace {

class TemplateBuilderTest : public pelmartest::PelmarTest {
protected:
    // The base class is constructed before the members, so env already has its folder when office
    // is given a profile inside it.
    TemplateBuilderTest() : office(env.root() + QStringLiteral("/profile")) {}

    // Writes a description file and returns its path. The file is closed when the function
    // returns, so the whole text is on disk before the builder reads it.
    QString describe(const QString &name, const QString &text)
    {
        const QString path = env.root() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return path;
    }

    Office office;
};

TEST_F(TemplateBuilderTest, TwoDescriptionsBuildOneWorkbookWithNamesShapesAndHiddenSheets)
{
    const QString first = describe(QStringLiteral("a.txt"), QStringLiteral(
        "# the report\n"
        "workbook Report.xls\n"
        "sheet Main\n"
        "widths A 2 B 30\n"
        "printarea A1:C20\n"
        "cell B2 bold | Title: =not a formula\n"
        "name ClientName B4\n"
        "formula B5 | =B2\n"
        "shape tbNoCalc B10 80x12 hidden | No calculation\n"));
    const QString second = describe(QStringLiteral("b.txt"), QStringLiteral(
        "workbook Report.xls\n"
        "sheet Taper Relief\n"
        "hidden\n"
        "name acquisitiondate C5\n"));
    const QStringList written = TemplateBuilder(office).build({first, second}, env.root() + QStringLiteral("/out"));
    // Both descriptions name Report.xls, so they yield one path, with the sheets in the order the
    // descriptions were passed.
    ASSERT_EQ(written.size(), 1);
    Workbook book = office.open(written[0]);
    EXPECT_EQ(book.sheetNames(), QStringList({QStringLiteral("Main"), QStringLiteral("Taper Relief")}));
    Sheet main = book.sheet(QStringLiteral("Main"));
    // Everything after the bar is literal text for a cell line, so the "=" inside it doesn't start
    // a formula.
    EXPECT_EQ(main.cells(2, 2).value(), vb::Variant(QStringLiteral("Title: =not a formula")));
    EXPECT_TRUE(main.cells(2, 2).bold());
    // B5 holds the formula =B2, so seeing B2's text here shows that the formula was evaluated and
    // not stored as text.
    EXPECT_EQ(main.cells(5, 2).text(), QStringLiteral("Title: =not a formula"));
    // The description defines ClientName; looking it up in lower case checks that range names
    // ignore case.
    EXPECT_EQ(main.range(QStringLiteral("clientname")).address(), QStringLiteral("B4"));
    // The word "hidden" on a shape line shows up as a shape that doesn't print.
    EXPECT_FALSE(main.shape(QStringLiteral("tbNoCalc")).printable());
    EXPECT_EQ(main.shape(QStringLiteral("tbNoCalc")).text(), QStringLiteral("No calculation"));
    EXPECT_TRUE(main.visible());
    Sheet taper = book.sheet(QStringLiteral("Taper Relief"));
    EXPECT_FALSE(taper.visible());
    EXPECT_EQ(taper.range(QStringLiteral("AcquisitionDate")).address(), QStringLiteral("C5"));
}

TEST_F(TemplateBuilderTest, AMalformedLineNamesItsFileAndLine)
{
    const QString bad = describe(QStringLiteral("bad.txt"), QStringLiteral(
        "workbook Report.xls\n"
        "sheet Main\n"
        "\n"
        "cell B2 blinking | text\n"));
    try {
        TemplateBuilder(office).build({bad}, env.root() + QStringLiteral("/out"));
        // Reached only if build() returns without throwing.
        FAIL();
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), vb::ErrInvalidCall);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("bad.txt line 4:"))) << e.description().toStdString();
    }
}

TEST_F(TemplateBuilderTest, TheDeliveredTemplatesHaveTheirSheetsSectionsAndShape)
{
    // Copies, so that the build's own templates are never held open by a test.
    const QString folder = env.root();
    for (const char *name : {"Pelmar.xls", "Pelmar Optimise.xls", "March 82.xls"})
        QFile::copy(QStringLiteral(PELMAR_TEMPLATE_FOLDER "/") + QLatin1String(name), folder + QLatin1Char('/') + QLatin1String(name));
    Workbook main = office.open(folder + QStringLiteral("/Pelmar.xls"));
    EXPECT_EQ(main.sheetNames(), QStringList({QStringLiteral("Main"), QStringLiteral("Data"), QStringLiteral("Indexation"),
                                              QStringLiteral("Retirement"), QStringLiteral("Taper Relief")}));
    Sheet sheet = main.sheet(QStringLiteral("Main"));
    // Rows count from 1, so starting at 0 lets Sect1Start sit on any row; each later section must
    // then start strictly below the one before.
    int previous = 0;
    for (int n = 1; n <= 7; ++n) {
        const int row = sheet.range(QStringLiteral("Sect%1Start").arg(n)).row();
        EXPECT_GT(row, previous) << n;
        previous = row;
    }
    // Section 6 must end above the start of section 7, so the two cannot overlap.
    EXPECT_LT(sheet.range(QStringLiteral("sect6end")).row(), sheet.range(QStringLiteral("Sect7Start")).row());
    main.close();
    Workbook optimise = office.open(folder + QStringLiteral("/Pelmar Optimise.xls"));
    EXPECT_EQ(optimise.sheet(QStringLiteral("Main")).range(QStringLiteral("ClientRef")).row(), 3);
    optimise.close();
    Workbook march = office.open(folder + QStringLiteral("/March 82.xls"));
    // The shape is looked up on whichever sheet is active when the file opens, so this also
    // depends on the active sheet saved in the template.
    EXPECT_EQ(march.activeSheet().shape(QStringLiteral("tbNoCalc")).name(), QStringLiteral("tbNoCalc"));
}

} // namespace
