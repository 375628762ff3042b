#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace workbook {

class Range;
class Sheet;
namespace detail { struct WorkbookState; }

/** A workbook open in an Office (see Office.h). A default-constructed Workbook is not open. */
class Workbook {
public:
    Workbook() = default;
    explicit Workbook(std::shared_ptr<detail::WorkbookState> state);

    bool isOpen() const;
    QString path() const;

    // The sheet of that name (any letter case); raises 9 when there is none.
    Sheet sheet(const QString &name) const;
    QStringList sheetNames() const;
    // The sheet last selected; the first sheet until one is.
    Sheet activeSheet() const;
    // Appends a sheet; the builder's way to lay out a template.
    Sheet addSheet(const QString &name);
    void renameSheet(int index, const QString &name);

    // Gives a workbook-wide name to a range; names are found later without regard to case.
    void defineName(const QString &name, const Range &target);
    bool hasName(const QString &name) const;

    // Saves in the Excel 97-2003 format (.xls) under that path, replacing a file there.
    void saveAs(const QString &path);
    // Writes the print areas of the workbook as a PDF file.
    void exportPdf(const QString &path);
    // Prints to the named printer, or to the system's default printer when the name is empty.
    void printOut(const QString &printerName = QString());
    // Closes without saving; a closed workbook ignores a second close.
    void close();

private:
    friend class Sheet;
    std::shared_ptr<detail::WorkbookState> m_state;
};

} // namespace workbook
