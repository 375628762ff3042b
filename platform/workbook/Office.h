#pragma once

#include <QString>
#include <chrono>
#include <memory>

namespace workbook {

class Workbook;
namespace detail { struct OfficeState; }

/**
 * One headless LibreOffice process and the pipe connection to it; this object owns the process and
 * its destructor ends it, on every path. The office runs under its own profile folder, so an office
 * the user has open is never touched.
 *
 *   workbook::Office office(profileFolder);
 *   workbook::Workbook book = office.open(path);
 *   book.sheet("Main").range("ClientName").setValue("Client Name: A Client");
 *   book.saveAs(path);
 *
 * Errors are vb::RuntimeError with the numbers of WorkbookError.h: 429 when the office cannot be
 * started or reached within the time limit (the half-started process is ended first), 462 for a
 * call after the office has gone, 1004 for what the office refuses.
 *
 * The layer's API in brief:
 *   Office      open(path, password), create(), quit(), isRunning(), processId()
 *   Workbook    sheet(name), activeSheet(), addSheet, sheetNames, defineName, saveAs(.xls),
 *               exportPdf, printOut(printer), close() (never saves)
 *   Sheet       select(), range(name) (any letter case; 1004 when missing), range(first, last),
 *               cells(row, column), rows(first, last), columns(first, last), area("B2:F3"),
 *               insertRows (names, breaks and shapes move), isAutomaticPageBreak(row),
 *               setManualPageBreak(row), pageStarts(), shape(name), page setup for the builder
 *   Range       row(), column(), value()/setValue() (text stays text), text() as displayed,
 *               setCharactersFontStyle, autoFitRows, setRowsHidden, copyValuesTo, bold,
 *               column width (0 hides), formats for the template builder
 *   Shape       name(), text()/setText(), printable()/setPrintable()
 * Rows and columns are counted from 1, as the report code counts them.
 */
class Office {
public:
    static constexpr std::chrono::milliseconds kStartLimit = std::chrono::seconds(90);

    // An office's first start on a new profile is slow, as it builds the profile. Given a prepared
    // profile folder, a new profile folder starts as a copy of it; when there is none yet there,
    // the profile this office made is kept there once the office has ended cleanly.
    explicit Office(const QString &profileFolder, std::chrono::milliseconds startLimit = kStartLimit,
                    const QString &preparedProfile = QString());
    ~Office();
    Office(const Office &) = delete;
    Office &operator=(const Office &) = delete;

    // Opens a workbook file (an .xls), hidden; the password is handed over when not empty.
    Workbook open(const QString &path, const QString &password = QString());
    // A new empty workbook with one sheet.
    Workbook create();

    // Asks the office to end and waits for it; ends the process by its id when it does not.
    void quit();
    bool isRunning() const;
    qint64 processId() const;

private:
    std::shared_ptr<detail::OfficeState> m_state;
};

} // namespace workbook
