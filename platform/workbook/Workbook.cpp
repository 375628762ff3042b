#include "platform/workbook/Workbook.h"

#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/detail/Handles.h"
#include "platform/workbook/detail/UnoCall.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeReferrer.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QUrl>

#include <vector>

using namespace css;

namespace workbook {

namespace detail {

void WorkbookState::ensureOpen(const QString &what) const
{
    ++operations;
    if (!open)
        raiseWorkbookError(ErrObjectDefined, what + QStringLiteral(": the workbook is closed"));
    const auto running = office.lock();
    if (!running)
        raiseWorkbookError(ErrOfficeGone, what + QStringLiteral(": the office is no longer running"));
    running->ensureRunning(what);
}

bool WorkbookState::officeRunning() const
{
    const auto running = office.lock();
    return running && running->process.running();
}

void WorkbookState::closeDocument()
{
    if (!open)
        return;
    open = false;
    namesChanged();
    try {
        uno::Reference<util::XCloseable> closeable(component, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else if (component.is())
            component->dispose();
    } catch (...) {
    }
}

void WorkbookState::namesChanged()
{
    namesRead = false;
    spellings.clear();
    names.clear();
    namedCells.clear();
}

uno::Reference<sheet::XNamedRange> WorkbookState::findName(const QString &name)
{
    if (!namesRead) {
        unoCall(QStringLiteral("Names"), [&] {
            uno::Reference<beans::XPropertySet> props(document, uno::UNO_QUERY_THROW);
            nameAccess.set(props->getPropertyValue(OUString("NamedRanges")), uno::UNO_QUERY_THROW);
            for (const OUString &n : nameAccess->getElementNames())
                spellings.insert(toQ(n).toLower(), n);
        });
        namesRead = true;
    }
    const QString key = name.toLower();
    const auto known = names.constFind(key);
    if (known != names.constEnd())
        return *known;
    const auto spelling = spellings.constFind(key);
    if (spelling == spellings.constEnd())
        return {};
    uno::Reference<sheet::XNamedRange> named;
    unoCall(QStringLiteral("Names"), [&] { named.set(nameAccess->getByName(*spelling), uno::UNO_QUERY); });
    names.insert(key, named);
    return named;
}

namespace {

int columnNumber(QStringView letters)
{
    int n = 0;
    for (const QChar c : letters)
        n = n * 26 + (c.unicode() - u'A' + 1);
    return n;
}

// The office gives a name's cells as "$Main.$B$4" or "$'Taper Relief'.$B$4:$F$9"; anything else
// (a relative or computed name) is left to the office to resolve.
std::optional<NamedCells> absoluteReference(const QString &content)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\$?(?:'((?:[^']|'')+)'|([^'.:$][^.:]*))\.\$([A-Z]+)\$([0-9]+)(?::\$([A-Z]+)\$([0-9]+))?$)"));
    const QRegularExpressionMatch m = pattern.match(content);
    if (!m.hasMatch())
        return std::nullopt;
    NamedCells cells;
    cells.sheetName = m.capturedLength(1) > 0 ? m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")) : m.captured(2);
    const bool span = m.capturedLength(5) > 0;
    cells.address.StartColumn = columnNumber(m.capturedView(3)) - 1;
    cells.address.StartRow = m.capturedView(4).toInt() - 1;
    cells.address.EndColumn = span ? columnNumber(m.capturedView(5)) - 1 : cells.address.StartColumn;
    cells.address.EndRow = span ? m.capturedView(6).toInt() - 1 : cells.address.StartRow;
    return cells;
}

} // namespace

std::optional<NamedCells> WorkbookState::cellsOfName(const QString &name)
{
    const QString key = name.toLower();
    const auto cached = namedCells.constFind(key);
    if (cached != namedCells.constEnd())
        return *cached;
    const auto named = findName(name);
    if (!named.is())
        return std::nullopt;
    auto cells = unoCall(QStringLiteral("Range %1").arg(name), [&]() -> std::optional<NamedCells> {
        if (auto parsed = absoluteReference(toQ(named->getContent())))
            return parsed;
        uno::Reference<sheet::XCellRangeReferrer> referrer(named, uno::UNO_QUERY_THROW);
        uno::Reference<sheet::XCellRangeAddressable> range(referrer->getReferredCells(), uno::UNO_QUERY);
        if (!range.is())
            return std::nullopt;
        return NamedCells{QString(), range->getRangeAddress()};
    });
    if (cells)
        namedCells.insert(key, *cells);
    return cells;
}

sal_Int32 WorkbookState::numberFormat(const QString &code)
{
    return unoCall(QStringLiteral("NumberFormat"), [&] {
        uno::Reference<util::XNumberFormatsSupplier> supplier(document, uno::UNO_QUERY_THROW);
        const auto formats = supplier->getNumberFormats();
        const lang::Locale british(OUString("en"), OUString("GB"), OUString());
        sal_Int32 key = formats->queryKey(toOU(code), british, false);
        if (key < 0)
            key = formats->addNew(toOU(code), british);
        return key;
    });
}

} // namespace detail

namespace {

uno::Sequence<beans::PropertyValue> storeArguments(const char *filter)
{
    uno::Sequence<beans::PropertyValue> args(2);
    args.getArray()[0].Name = OUString("FilterName");
    args.getArray()[0].Value <<= OUString::createFromAscii(filter);
    args.getArray()[1].Name = OUString("Overwrite");
    args.getArray()[1].Value <<= true;
    return args;
}

OUString fileUrl(const QString &path)
{
    return detail::toOU(QUrl::fromLocalFile(QDir(path).absolutePath()).toString(QUrl::FullyEncoded));
}

std::shared_ptr<detail::SheetState> sheetState(const std::shared_ptr<detail::WorkbookState> &wb, sal_Int16 index)
{
    auto state = std::make_shared<detail::SheetState>();
    state->workbook = wb;
    state->index = index;
    uno::Reference<container::XIndexAccess> sheets(wb->document->getSheets(), uno::UNO_QUERY_THROW);
    state->sheet.set(sheets->getByIndex(index), uno::UNO_QUERY_THROW);
    uno::Reference<container::XNamed> named(state->sheet, uno::UNO_QUERY_THROW);
    state->name = detail::toQ(named->getName());
    return state;
}

// A spreadsheet prints and exports its visible sheets only; the office would also print a hidden
// sheet's print area, so hidden sheets lose theirs while the workbook is printed or exported.
class HiddenSheetsLeftOut {
public:
    explicit HiddenSheetsLeftOut(const detail::WorkbookState &wb)
    {
        uno::Reference<container::XIndexAccess> sheets(wb.document->getSheets(), uno::UNO_QUERY_THROW);
        for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
            uno::Reference<beans::XPropertySet> props(sheets->getByIndex(i), uno::UNO_QUERY_THROW);
            bool visible = true;
            props->getPropertyValue(OUString("IsVisible")) >>= visible;
            uno::Reference<sheet::XPrintAreas> areas(props, uno::UNO_QUERY_THROW);
            if (visible || !areas->getPrintAreas().hasElements())
                continue;
            m_saved.push_back({areas, areas->getPrintAreas()});
            areas->setPrintAreas({});
        }
    }
    ~HiddenSheetsLeftOut()
    {
        for (auto &[areas, list] : m_saved) {
            try {
                areas->setPrintAreas(list);
            } catch (...) {
            }
        }
    }

private:
    std::vector<std::pair<uno::Reference<sheet::XPrintAreas>, uno::Sequence<table::CellRangeAddress>>> m_saved;
};

} // namespace

Workbook::Workbook(std::shared_ptr<detail::WorkbookState> state) : m_state(std::move(state)) {}

bool Workbook::isOpen() const
{
    return m_state && m_state->open;
}

QString Workbook::path() const
{
    return m_state ? m_state->path : QString();
}

QStringList Workbook::sheetNames() const
{
    m_state->ensureOpen(QStringLiteral("Worksheets"));
    return detail::unoCall(QStringLiteral("Worksheets"), [&] {
        QStringList result;
        for (const OUString &n : m_state->document->getSheets()->getElementNames())
            result << detail::toQ(n);
        return result;
    });
}

Sheet Workbook::sheet(const QString &name) const
{
    const QStringList names = sheetNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return Sheet(detail::unoCall(QStringLiteral("Worksheets"), [&] { return sheetState(m_state, sal_Int16(i)); }));
    }
    raiseWorkbookError(ErrSubscriptRange, QStringLiteral("Subscript out of range: no sheet '%1'").arg(name));
}

Sheet Workbook::activeSheet() const
{
    if (m_state->activeSheet.isEmpty())
        return Sheet(detail::unoCall(QStringLiteral("ActiveSheet"), [&] { return sheetState(m_state, 0); }));
    return sheet(m_state->activeSheet);
}

Sheet Workbook::addSheet(const QString &name)
{
    m_state->ensureOpen(QStringLiteral("Add sheet"));
    const int count = sheetNames().size();
    detail::unoCall(QStringLiteral("Add sheet"), [&] {
        m_state->document->getSheets()->insertNewByName(detail::toOU(name), sal_Int16(count));
    });
    return sheet(name);
}

void Workbook::renameSheet(int index, const QString &name)
{
    m_state->ensureOpen(QStringLiteral("Rename sheet"));
    detail::unoCall(QStringLiteral("Rename sheet"), [&] {
        auto state = sheetState(m_state, sal_Int16(index));
        uno::Reference<container::XNamed>(state->sheet, uno::UNO_QUERY_THROW)->setName(detail::toOU(name));
    });
}

void Workbook::defineName(const QString &name, const Range &target)
{
    m_state->ensureOpen(QStringLiteral("Names.Add"));
    const QString sheetName = target.sheet().name();
    const QString quoted = sheetName.contains(QLatin1Char(' ')) ? QStringLiteral("'%1'").arg(sheetName) : sheetName;
    QString absolute;
    for (const QString &part : target.address().split(QLatin1Char(':'))) {
        int digits = 0;
        while (digits < part.size() && part[digits].isLetter())
            ++digits;
        if (!absolute.isEmpty())
            absolute += QLatin1Char(':');
        absolute += QStringLiteral("$%1.$%2$%3").arg(quoted, part.left(digits), part.mid(digits));
    }
    detail::unoCall(QStringLiteral("Names.Add %1").arg(name), [&] {
        uno::Reference<beans::XPropertySet> props(m_state->document, uno::UNO_QUERY_THROW);
        uno::Reference<sheet::XNamedRanges> all(props->getPropertyValue(OUString("NamedRanges")), uno::UNO_QUERY_THROW);
        table::CellAddress base(target.m_state->sheet->index, target.column() - 1, target.row() - 1);
        all->addNewByName(detail::toOU(name), detail::toOU(absolute), base, 0);
    });
    m_state->namesChanged();
}

bool Workbook::hasName(const QString &name) const
{
    m_state->ensureOpen(QStringLiteral("Names"));
    return m_state->findName(name).is();
}

void Workbook::saveAs(const QString &path)
{
    m_state->ensureOpen(QStringLiteral("SaveAs"));
    detail::unoCall(QStringLiteral("SaveAs '%1'").arg(path), [&] {
        uno::Reference<frame::XStorable> storable(m_state->document, uno::UNO_QUERY_THROW);
        storable->storeAsURL(fileUrl(path), storeArguments("MS Excel 97"));
    });
    m_state->path = QDir(path).absolutePath();
}

void Workbook::exportPdf(const QString &path)
{
    m_state->ensureOpen(QStringLiteral("Export PDF"));
    detail::unoCall(QStringLiteral("Export PDF '%1'").arg(path), [&] {
        HiddenSheetsLeftOut visibleOnly(*m_state);
        uno::Reference<frame::XStorable> storable(m_state->document, uno::UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(path), storeArguments("calc_pdf_Export"));
    });
}

void Workbook::printOut(const QString &printerName)
{
    m_state->ensureOpen(QStringLiteral("PrintOut"));
    detail::unoCall(QStringLiteral("PrintOut"), [&] {
        uno::Reference<view::XPrintable> printable(m_state->document, uno::UNO_QUERY_THROW);
        if (!printerName.isEmpty()) {
            uno::Sequence<beans::PropertyValue> printer(1);
            printer.getArray()[0].Name = OUString("Name");
            printer.getArray()[0].Value <<= detail::toOU(printerName);
            printable->setPrinter(printer);
        }
        HiddenSheetsLeftOut visibleOnly(*m_state);
        uno::Sequence<beans::PropertyValue> options(1);
        options.getArray()[0].Name = OUString("Wait");
        options.getArray()[0].Value <<= true;
        printable->print(options);
    });
}

void Workbook::close()
{
    if (!m_state || !m_state->open)
        return;
    if (!m_state->officeRunning()) {
        m_state->open = false;
        return;
    }
    detail::unoCall(QStringLiteral("Close"), [&] {
        uno::Reference<util::XCloseable> closeable(m_state->component, uno::UNO_QUERY);
        m_state->open = false;
        m_state->namesChanged();
        if (closeable.is())
            closeable->close(true);
        else
            m_state->component->dispose();
    });
}

} // namespace workbook
