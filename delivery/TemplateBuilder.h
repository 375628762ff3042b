#pragma once

#include <QString>
#include <QStringList>

namespace workbook { class Office; }

/**
 * Builds the report templates from their readable descriptions (delivery/templates/*.txt).
 * Each description names a workbook and lays out sheets in lines of the form
 *
 *   workbook Pelmar.xls              the file the following sheets belong to
 *   sheet Main                       a sheet of it, in file order; "hidden" after it hides it
 *   page portrait margins 12 12 15 15 fitwidth 1
 *   widths A 2 B 38 C 15             column widths in characters
 *   printarea A1:G120
 *   cell B2 bold size=14 | Capital Gains Tax Computation
 *   cell C10 format=£#,##0 right |   style words: bold italic size=N wrap left centre right
 *                                    top bottom (borders) merge format=CODE height=MM (row height)
 *   formula B7 | =G7                 a formula, only where a cell must follow another
 *   name ClientName B4               a workbook-wide name
 *   shape tbNoCalc B30 120x20 hidden | text of the box ("hidden": not printed)
 *
 * Several descriptions may add sheets to one workbook; they are read in the order given.
 * A malformed line raises vb::RuntimeError 5 naming the file and line.
 */
class TemplateBuilder {
public:
    explicit TemplateBuilder(workbook::Office &office);

    // Builds every workbook that the descriptions name into the folder; returns the files written.
    QStringList build(const QStringList &descriptionFiles, const QString &outputFolder);

private:
    workbook::Office &m_office;
};
