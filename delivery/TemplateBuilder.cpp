/*
 * Turns line-based text descriptions into workbook files. build first reads the descriptions
 * through readLines and groups their lines by workbook, then creates one workbook after another
 * and passes the layout lines to sheetLine, which works on the current sheet. The first word of a
 * line chooses what is done. An error in a line goes through malformed, whose exception ends the
 * whole build. A missing description is noticed before any workbook is created, whereas workbooks
 * finished before a bad layout line stay written.
 */
#include "delivery/TemplateBuilder.h"

#include "platform/basic/RuntimeError.h"
#include "platform/workbook/Office.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Shape.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

using namespace workbook;

namespace {

// One description line after splitting. readLines drops blank lines, so words has at least one
// entry and words[0] can be read unchecked.
struct Line {
    QString file;
    int number = 0;
    QStringList words;
    QString text; // what follows " | "
    bool hasText = false;
};

// Does not return, so the code after a failed check can rely on a good value.
[[noreturn]] void malformed(const Line &line, const QString &why)
{
    throw vb::RuntimeError(vb::ErrInvalidCall,
                           QStringLiteral("%1 line %2: %3").arg(line.file).arg(line.number).arg(why));
}

// Cuts a line at the bar into words and text: "cell B2 bold | Total" gives the words cell, B2 and
// bold and the text Total.
QList<Line> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw vb::RuntimeError(vb::ErrFileNotFound, QStringLiteral("Template description not found: %1").arg(path));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QList<Line> lines;
    int number = 0;
    while (!in.atEnd()) {
        QString raw = in.readLine();
        // Counted before blank and comment lines are skipped, so the number in an error message
        // matches the file.
        ++number;
        Line line;
        line.file = QFileInfo(path).fileName();
        line.number = number;
        // The first space-and-bar divides the line; the text after it may hold further bars.
        const int bar = raw.indexOf(QStringLiteral(" |"));
        QString head = raw;
        if (bar >= 0) {
            line.hasText = true;
            line.text = raw.mid(bar + 2);
            if (line.text.startsWith(QLatin1Char(' ')))
                line.text.remove(0, 1);
            // A description line cannot contain a real line break, so backslash and n stand for
            // one.
            line.text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            head = raw.left(bar);
        }
        // Looks at the part before the bar. A # makes a comment only at the start, so
        // format=£#,##0 is untouched.
        if (head.trimmed().startsWith(QLatin1Char('#')) || head.trimmed().isEmpty())
            continue;
        line.words = head.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        lines << line;
    }
    return lines;
}

// Reads the letters as base-26 digits with A as 1: AB gives 1 * 26 + 2 = 28.
int columnNumber(const Line &line, const QString &letters)
{
    int n = 0;
    for (QChar c : letters) {
        if (!c.isLetter())
            malformed(line, QStringLiteral("'%1' is not a column").arg(letters));
        n = n * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return n;
}

double number(const Line &line, const QString &word)
{
    bool ok = false;
    const double v = word.toDouble(&ok);
    if (!ok)
        malformed(line, QStringLiteral("'%1' is not a number").arg(word));
    return v;
}

// Words match in exact letter case. A value follows its = directly: the number of size=14 starts
// at position 5, the values of format= and height= at position 7.
void applyStyle(const Line &line, Range range, const QString &word)
{
    if (word == QLatin1String("bold"))
        range.setBold(true);
    else if (word == QLatin1String("italic"))
        range.setItalic(true);
    else if (word == QLatin1String("wrap"))
        range.setWrapText(true);
    else if (word == QLatin1String("left"))
        range.setAlignment(Align::Left);
    else if (word == QLatin1String("centre"))
        range.setAlignment(Align::Centre);
    else if (word == QLatin1String("right"))
        range.setAlignment(Align::Right);
    else if (word == QLatin1String("top"))
        range.setTopBorder(true);
    else if (word == QLatin1String("bottom"))
        range.setBottomBorder(true);
    else if (word == QLatin1String("merge"))
        range.merge();
    else if (word.startsWith(QLatin1String("size=")))
        range.setFontSize(number(line, word.mid(5)));
    else if (word.startsWith(QLatin1String("format=")))
        range.setNumberFormat(word.mid(7));
    else if (word.startsWith(QLatin1String("height=")))
        range.setRowHeightMm(number(line, word.mid(7)));
    else
        malformed(line, QStringLiteral("unknown style '%1'").arg(word));
}

void pageLine(const Line &line, Sheet &sheet)
{
    // Starts from a fresh PageSetup, so a setting that the line leaves out gets its default and
    // not the value of an earlier page line.
    PageSetup setup;
    for (int i = 1; i < line.words.size(); ++i) {
        const QString &w = line.words[i];
        if (w == QLatin1String("portrait") || w == QLatin1String("landscape")) {
            setup.landscape = w == QLatin1String("landscape");
        } else if (w == QLatin1String("margins") && i + 4 < line.words.size()) {
            // The order is left, right, top, bottom. Each ++i steps past a word already used, so
            // the loop goes on behind the fourth number.
            setup.marginLeft = number(line, line.words[++i]);
            setup.marginRight = number(line, line.words[++i]);
            setup.marginTop = number(line, line.words[++i]);
            setup.marginBottom = number(line, line.words[++i]);
        } else if (w == QLatin1String("fitwidth") && i + 1 < line.words.size()) {
            setup.fitPagesWide = int(number(line, line.words[++i]));
        } else {
            // Also reached by margins with fewer than four words behind it and by fitwidth with
            // none, since their conditions check the length first.
            malformed(line, QStringLiteral("unknown page setting '%1'").arg(w));
        }
    }
    sheet.setPageSetup(setup);
}

// Lays out one line on the current sheet.
void sheetLine(const Line &line, Workbook &book, Sheet &sheet)
{
    const QString &what = line.words[0];
    // The count includes the keyword: need(2) asks for one word after it, and must run before
    // words[1] is read.
    auto need = [&](int count) {
        if (line.words.size() < count)
            malformed(line, QStringLiteral("'%1' needs more words").arg(what));
    };
    if (what == QLatin1String("hidden")) {
        sheet.setVisible(false);
    } else if (what == QLatin1String("page")) {
        pageLine(line, sheet);
    } else if (what == QLatin1String("widths")) {
        for (int i = 1; i + 1 < line.words.size(); i += 2) {
            const int c = columnNumber(line, line.words[i]);
            sheet.columns(c, c).setColumnWidth(number(line, line.words[i + 1]));
        }
    } else if (what == QLatin1String("printarea")) {
        need(2);
        sheet.setPrintArea(sheet.area(line.words[1]));
    } else if (what == QLatin1String("cell")) {
        need(2);
        Range range = sheet.area(line.words[1]);
        // A cell line without text applies its styles and leaves the value alone.
        if (line.hasText && !line.text.isEmpty())
            range.setValue(line.text);
        for (int i = 2; i < line.words.size(); ++i)
            applyStyle(line, range, line.words[i]);
    } else if (what == QLatin1String("formula")) {
        need(2);
        sheet.area(line.words[1]).setFormula(line.text);
    } else if (what == QLatin1String("name")) {
        need(3);
        book.defineName(line.words[1], sheet.area(line.words[2]));
    } else if (what == QLatin1String("shape")) {
        need(4);
        // 120x20 must split into exactly two parts, 120 wide and 20 high; the x is lower case.
        const QStringList size = line.words[3].split(QLatin1Char('x'));
        if (size.size() != 2)
            malformed(line, QStringLiteral("a shape's size is WIDTHxHEIGHT in millimetres"));
        Shape shape = sheet.addTextShape(line.words[1], sheet.area(line.words[2]), number(line, size[0]),
                                         number(line, size[1]));
        shape.setText(line.text);
        shape.setPrintable(!line.words.contains(QStringLiteral("hidden")));
    } else {
        malformed(line, QStringLiteral("unknown line '%1'").arg(what));
    }
}

} // namespace

// Keeps a reference, so the Office has to outlive the builder.
TemplateBuilder::TemplateBuilder(Office &office) : m_office(office) {}

QStringList TemplateBuilder::build(const QStringList &descriptionFiles, const QString &outputFolder)
{
    // Lines grouped by workbook, in the order the files and their lines come.
    QStringList order;
    // QMap sorts by key, hence the separate order list with the sequence in which the workbooks
    // first appear.
    QMap<QString, QList<Line>> byWorkbook;
    for (const QString &path : descriptionFiles) {
        // Starts empty for each file, so a description must name its workbook before its first
        // layout line even when it adds to one already begun.
        QString current;
        for (const Line &line : readLines(path)) {
            if (line.words[0] == QLatin1String("workbook")) {
                current = line.hasText ? line.text : line.words.mid(1).join(QLatin1Char(' '));
                if (!order.contains(current))
                    order << current;
                continue;
            }
            if (current.isEmpty())
                malformed(line, QStringLiteral("a 'workbook' line must come first"));
            byWorkbook[current] << line;
        }
    }
    QDir().mkpath(outputFolder);
    QStringList written;
    for (const QString &fileName : order) {
        Workbook book = m_office.create();
        Sheet sheet;
        // The new workbook brings a sheet of its own: the first 'sheet' line renames that one,
        // later lines add sheets. While first is true there is no current sheet to lay out.
        bool first = true;
        for (const Line &line : byWorkbook[fileName]) {
            if (line.words[0] == QLatin1String("sheet")) {
                // Whatever follows on the line belongs to the name, so 'hidden' needs a line of
                // its own.
                const QString name = line.words.mid(1).join(QLatin1Char(' '));
                if (first)
                    book.renameSheet(0, name);
                sheet = first ? book.sheet(name) : book.addSheet(name);
                first = false;
                continue;
            }
            if (first)
                malformed(line, QStringLiteral("a 'sheet' line must come before the layout"));
            sheetLine(line, book, sheet);
        }
        if (!first)
            book.sheet(book.sheetNames().first()).select();
        // Written beside the target first, so that a template that someone holds open is
        // replaced only once the new one is complete.
        const QString path = QDir(outputFolder).filePath(fileName);
        const QString building = path + QStringLiteral(".new.xls");
        book.saveAs(building);
        book.close();
        // QFile::rename does not overwrite, so the old file has to go first. If it cannot be
        // removed, the rename fails too and the old template stays in place.
        QFile::remove(path);
        if (!QFile::rename(building, path))
            throw vb::RuntimeError(vb::ErrPathNotFound, QStringLiteral("Cannot replace %1").arg(path));
        written << path;
    }
    return written;
}
