#pragma once

// The UNO objects behind the layer's handles. Only the layer's own sources include this file.

#include "platform/workbook/detail/OfficeProcess.h"
#include "platform/workbook/detail/UnoCall.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XNamedRange.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QHash>
#include <QString>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

namespace workbook::detail {

struct WorkbookState;

// The cells a name refers to: the sheet by name when the office gave it so, else by index.
struct NamedCells {
    QString sheetName;
    css::table::CellRangeAddress address;
};

struct OfficeState {
    OfficeProcess process;
    // The workbooks opened here, closed before the office is asked to end so that none leaves
    // its lock file behind.
    std::vector<std::shared_ptr<WorkbookState>> workbooks;
    css::uno::Reference<css::lang::XComponent> bridge;
    css::uno::Reference<css::uno::XComponentContext> remote;
    css::uno::Reference<css::frame::XDesktop2> desktop;
    QString pipeName;
    // The profile made on this office's first start, to be kept as the prepared one (see Office).
    QString profileFolder;
    QString preparedProfile;
    bool keepProfile = false;

    // Raises 462 once the office has ended or its connection is gone.
    void ensureRunning(const QString &what);
    // Ends the office: a polite request first, then the process id.
    void end();
};

struct WorkbookState {
    // The office owns its workbooks; a workbook only looks back at it, so that neither keeps the
    // other alive once the Office is gone, whether it ended or was killed.
    std::weak_ptr<OfficeState> office;
    css::uno::Reference<css::lang::XComponent> component;
    css::uno::Reference<css::sheet::XSpreadsheetDocument> document;
    QString path;
    QString activeSheet;
    bool open = true;
    // Counts every operation, so that a read can tell that nothing has happened since the last one.
    mutable quint64 operations = 0;
    // Each call to the office is a round trip, so names are read in bulk and kept: their spelling
    // by lower case, and the cells of all of them, moved here as inserted rows move them, until a
    // name is defined.
    // A name's own object is fetched only for one the office's list leaves out.
    css::uno::Reference<css::container::XNameAccess> nameAccess;
    QHash<QString, OUString> spellings;
    QHash<QString, css::uno::Reference<css::sheet::XNamedRange>> names;
    QHash<QString, NamedCells> namedCells;
    bool namesRead = false;
    bool namedCellsListed = false;
    sal_Int32 dateFormat = -1;

    void ensureOpen(const QString &what) const;
    // Whether the office of this workbook still runs; raises nothing.
    bool officeRunning() const;
    // Closes the document without saving; a closed one is left alone.
    void closeDocument();
    // Names are found without regard to case.
    void readSpellings();
    bool hasName(const QString &name);
    css::uno::Reference<css::sheet::XNamedRange> findName(const QString &name);
    // The cells of a name, found without regard to case; none for a name that is missing or
    // refers to no cells.
    std::optional<NamedCells> cellsOfName(const QString &name);
    // Rows inserted on a sheet before the row `at` (counted from 0) move the names as the office
    // moves them: a name at or below them moves down, one they fall inside grows.
    void rowsInserted(const QString &sheetName, sal_Int32 at, sal_Int32 count);
    // Reads the cells of every name at once.
    void listNamedCells();
    // A name defined or the workbook closed: everything about names is read afresh.
    void namesChanged();
    sal_Int32 numberFormat(const QString &code);
};

struct SheetState {
    std::shared_ptr<WorkbookState> workbook;
    css::uno::Reference<css::sheet::XSpreadsheet> sheet;
    QString name;
    sal_Int16 index = 0;
    // The row breaks between pages, as rows counted from 0, read when the workbook's operation
    // count was breaksAt; good only while no other operation came between.
    QList<std::pair<sal_Int32, bool>> breaks;
    std::optional<quint64> breaksAt;
};

struct RangeState {
    std::shared_ptr<SheetState> sheet;
    css::table::CellRangeAddress address; // counted from 0, as the office counts

    css::uno::Reference<css::table::XCellRange> cells() const;
};

struct ShapeState {
    std::shared_ptr<SheetState> sheet;
    css::uno::Reference<css::drawing::XShape> shape;
};

} // namespace workbook::detail
