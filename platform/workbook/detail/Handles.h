#pragma once

// The UNO objects behind the layer's handles. Only the layer's own sources include this file.

#include "platform/workbook/detail/OfficeProcess.h"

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
#include <memory>
#include <vector>

namespace workbook::detail {

struct WorkbookState;

struct OfficeState {
    OfficeProcess process;
    // The workbooks opened here, closed before the office is asked to end so that none leaves
    // its lock file behind.
    std::vector<std::shared_ptr<WorkbookState>> workbooks;
    css::uno::Reference<css::lang::XComponent> bridge;
    css::uno::Reference<css::uno::XComponentContext> remote;
    css::uno::Reference<css::frame::XDesktop2> desktop;
    QString pipeName;

    // Raises 462 once the office has ended or its connection is gone.
    void ensureRunning(const QString &what);
    // Ends the office: a polite request first, then the process id.
    void end();
};

struct WorkbookState {
    std::shared_ptr<OfficeState> office;
    css::uno::Reference<css::lang::XComponent> component;
    css::uno::Reference<css::sheet::XSpreadsheetDocument> document;
    QString path;
    QString activeSheet;
    bool open = true;
    // Names by their lower-case spelling, read once: the office keeps them current itself.
    QHash<QString, css::uno::Reference<css::sheet::XNamedRange>> names;
    bool namesRead = false;
    sal_Int32 dateFormat = -1;

    void ensureOpen(const QString &what) const;
    // Closes the document without saving; a closed one is left alone.
    void closeDocument();
    css::uno::Reference<css::sheet::XNamedRange> findName(const QString &name);
    sal_Int32 numberFormat(const QString &code);
};

struct SheetState {
    std::shared_ptr<WorkbookState> workbook;
    css::uno::Reference<css::sheet::XSpreadsheet> sheet;
    QString name;
    sal_Int16 index = 0;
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
