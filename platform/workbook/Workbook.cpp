/*
 * Manages one office document as a workbook: its sheets and defined names, saving, PDF export,
 * printing and closing. Copies of a Workbook share one WorkbookState, whose ensureOpen refuses
 * work on a closed workbook or a stopped office. Names are cached in layers: exact spellings under
 * a lower-case key, the UNO name objects, and the cells they refer to, which are read in bulk
 * where possible. Defining a name drops all layers, while inserting rows only shifts the cached
 * cells.
 */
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
#include <com/sun/star/sheet/XCellRangeData.hpp>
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

// Checks from the nearest cause outwards: the workbook closed, the office object gone, then the
// office's own check of itself. A closed workbook and a lost office raise different error numbers,
// and listNamedCells depends on telling them apart.
void WorkbookState::ensureOpen(const QString &what) const
{
    // Counted before any check, even for reads. The page-break cache of a sheet compares this
    // number to see whether anything happened since its last request.
    ++operations;
    if (!open)
        raiseWorkbookError(ErrObjectDefined, what + QStringLiteral(": the workbook is closed"));
    const auto running = office.lock();
    if (!running)
        raiseWorkbookError(ErrOfficeGone, what + QStringLiteral(": the office is no longer running"));
    running->ensureRunning(what);
}

// Answers the same question as ensureOpen without raising, so that close() can choose to skip a
// dead office.
bool WorkbookState::officeRunning() const
{
    const auto running = office.lock();
    return running && running->process.running();
}

// Closes without ever raising, unlike Workbook::close, which lets errors from the office through.
// Calling it again does nothing, because the open flag is cleared before the office is asked.
void WorkbookState::closeDocument()
{
    if (!open)
        return;
    open = false;
    namesChanged();
    try {
        uno::Reference<util::XCloseable> closeable(component, uno::UNO_QUERY);
        // Passing true hands ownership to whoever vetoes the close, who must then close the
        // document later.
        if (closeable.is())
            closeable->close(true);
        else if (component.is())
            component->dispose();
    } catch (...) {
    }
}

// Clears every layer together, since each is derived from the same set of names; the next lookup
// reads them again from the office.
void WorkbookState::namesChanged()
{
    namesRead = false;
    namedCellsListed = false;
    spellings.clear();
    names.clear();
    namedCells.clear();
}

void WorkbookState::readSpellings()
{
    if (namesRead)
        return;
    unoCall(QStringLiteral("Names"), [&] {
        uno::Reference<beans::XPropertySet> props(document, uno::UNO_QUERY_THROW);
        nameAccess.set(props->getPropertyValue(OUString("NamedRanges")), uno::UNO_QUERY_THROW);
        // UNO finds a name only in its exact spelling, so the lower-case key leads to the
        // original: a search for "TOTAL" or "total" finds the stored "Total".
        for (const OUString &n : nameAccess->getElementNames())
            spellings.insert(toQ(n).toLower(), n);
    });
    // Set only after the read succeeded, so a failed read is tried again at the next lookup.
    namesRead = true;
}

bool WorkbookState::hasName(const QString &name)
{
    readSpellings();
    return spellings.contains(name.toLower());
}

// Returns an empty reference for an unknown name, which callers test with is(). A name object is
// fetched from the office once and then kept until namesChanged.
uno::Reference<sheet::XNamedRange> WorkbookState::findName(const QString &name)
{
    readSpellings();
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

// Reads column letters as a base-26 number without a zero, A being 1 and Z 26: "AB" gives 1 * 26 +
// 2 = 28. The letters must be capitals, which the pattern in absoluteReference ensures.
int columnNumber(QStringView letters)
{
    int n = 0;
    for (const QChar c : letters)
        n = n * 26 + (c.unicode() - u'A' + 1);
    return n;
}

// The office gives a name's cells as "$Main.$B$4", "$'Taper Relief'.$B$4:$F$9" or
// "$Main.$B$4:$Main.$F$9"; anything else (a relative or computed name) is left to the office.
std::optional<NamedCells> absoluteReference(const QString &content)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\$?(?:'(?<q1>(?:[^']|'')+)'|(?<p1>[^'.:$][^.:]*))\.\$(?<c1>[A-Z]+)\$(?<r1>[0-9]+))"
        R"((?::(?:\$?(?:'(?<q2>(?:[^']|'')+)'|(?<p2>[^'.:$][^.:]*))\.)?\$(?<c2>[A-Z]+)\$(?<r2>[0-9]+))?$)"));
    const QRegularExpressionMatch m = pattern.match(content);
    if (!m.hasMatch())
        return std::nullopt;
    // A quoted sheet name has each apostrophe doubled, and these are made single again, so
    // 'Year''s End' becomes Year's End. The plain group is used when the quoted one is empty.
    const auto sheetOf = [&](const char *quoted, const char *plain) {
        const QString q = m.captured(QString::fromLatin1(quoted));
        return q.isEmpty() ? m.captured(QString::fromLatin1(plain)) : QString(q).replace(QStringLiteral("''"), QStringLiteral("'"));
    };
    NamedCells cells;
    cells.sheetName = sheetOf("q1", "p1");
    const QString lastSheet = sheetOf("q2", "p2");
    // A reference running from one sheet to another is no rectangle on one sheet and is refused.
    if (!lastSheet.isEmpty() && lastSheet != cells.sheetName)
        return std::nullopt;
    const bool span = m.hasCaptured(u"c2");
    // Addresses count from 0: "$'Taper Relief'.$B$4:$F$9" gives columns 1 to 5 and rows 3 to 8,
    // and a single cell ends where it starts. The sheet index is left unset here, so users must go
    // by sheetName.
    cells.address.StartColumn = columnNumber(m.capturedView(u"c1")) - 1;
    cells.address.StartRow = m.capturedView(u"r1").toInt() - 1;
    cells.address.EndColumn = span ? columnNumber(m.capturedView(u"c2")) - 1 : cells.address.StartColumn;
    cells.address.EndRow = span ? m.capturedView(u"r2").toInt() - 1 : cells.address.StartRow;
    return cells;
}

// The office writes the list of its names, each with the cells it refers to, on a sheet added for
// the purpose, which is read at once and removed: a few calls in all, not two a name. Each row is
// a name and its reference as a formula, "=$Main.$B$4".
QList<std::pair<QString, QString>> officeNameList(const WorkbookState &wb)
{
    return unoCall(QStringLiteral("Names"), [&] {
        QList<std::pair<QString, QString>> rows;
        const auto sheets = wb.document->getSheets();
        uno::Reference<container::XIndexAccess> indexed(sheets, uno::UNO_QUERY_THROW);
        // The scratch sheet goes in after the last one, so the indexes of the other sheets, which
        // Sheet handles hold, do not shift.
        const sal_Int16 at = sal_Int16(indexed->getCount());
        const OUString scratch("Pelmar name list");
        sheets->insertNewByName(scratch, at);
        try {
            uno::Reference<sheet::XNamedRanges>(wb.nameAccess, uno::UNO_QUERY_THROW)->outputList(table::CellAddress(at, 0, 0));
            uno::Reference<sheet::XSpreadsheet> list(indexed->getByIndex(at), uno::UNO_QUERY_THROW);
            // The list takes two columns and one row for each known name. There must be at least
            // one name, or the last row would be -1; listNamedCells returns early for that reason.
            uno::Reference<sheet::XCellRangeData> data(
                list->getCellRangeByPosition(0, 0, 1, sal_Int32(wb.spellings.size()) - 1), uno::UNO_QUERY_THROW);
            for (const auto &row : data->getDataArray()) {
                OUString name, content;
                row[0] >>= name;
                row[1] >>= content;
                rows.append({toQ(name), toQ(content)});
            }
        } catch (...) {
            // The scratch sheet is removed on failure too, so it does not stay in the document,
            // and the error then goes on to the caller.
            sheets->removeByName(scratch);
            throw;
        }
        sheets->removeByName(scratch);
        return rows;
    });
}

} // namespace

void WorkbookState::listNamedCells()
{
    // Set before the attempt, so a workbook that refuses the scratch sheet is not asked again at
    // every lookup; namesChanged clears it.
    namedCellsListed = true;
    readSpellings();
    if (spellings.isEmpty())
        return;
    QList<std::pair<QString, QString>> rows;
    try {
        rows = officeNameList(*this);
    } catch (const vb::RuntimeError &e) {
        // A workbook that takes no new sheet has its names read one by one.
        if (e.number() == ErrOfficeGone)
            throw;
    }
    // Only plain absolute references are stored. "=$Main.$B$4" loses its equals sign and is kept
    // as column 1, row 3 on Main; a name left out here is resolved singly by cellsOfName when
    // first asked for.
    for (const auto &[name, formula] : rows)
        if (auto cells = absoluteReference(formula.mid(formula.startsWith(QLatin1Char('=')) ? 1 : 0)))
            namedCells.insert(name.toLower(), *cells);
}

// Applies to the cached cells the shift that the office makes itself, sparing a new listing; at
// counts from 0. For a name on rows 3 to 8, two rows inserted at 3 move it to 5 to 10, at 5 they
// stretch it to 3 to 10, and at 9 they leave it alone.
void WorkbookState::rowsInserted(const QString &sheetName, sal_Int32 at, sal_Int32 count)
{
    for (auto it = namedCells.begin(); it != namedCells.end();) {
        // What the office resolved for a name it did not list is asked for again.
        if (it->sheetName.isEmpty()) {
            it = namedCells.erase(it);
            continue;
        }
        auto &a = it->address;
        if (it->sheetName == sheetName && a.StartRow >= at) {
            a.StartRow += count;
            a.EndRow += count;
        } else if (it->sheetName == sheetName && a.EndRow >= at) {
            a.EndRow += count;
        }
        ++it;
    }
}

// Tries the cheapest source first: the cache, then the name's own text, then the office's
// resolution of it. Gives nothing both for an unknown name and for one that refers to no cells, so
// a caller that must tell these apart asks hasName first.
std::optional<NamedCells> WorkbookState::cellsOfName(const QString &name)
{
    const QString key = name.toLower();
    if (!namedCellsListed)
        listNamedCells();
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
        // The empty sheet name marks an address resolved by the office, whose Sheet index is
        // valid. Sheet::range compares by that index, and rowsInserted drops the entry instead of
        // shifting it.
        return NamedCells{QString(), range->getRangeAddress()};
    });
    // Only a result with cells is kept; a name without cells is asked for again each time.
    if (cells)
        namedCells.insert(key, *cells);
    return cells;
}

sal_Int32 WorkbookState::numberFormat(const QString &code)
{
    return unoCall(QStringLiteral("NumberFormat"), [&] {
        uno::Reference<util::XNumberFormatsSupplier> supplier(document, uno::UNO_QUERY_THROW);
        const auto formats = supplier->getNumberFormats();
        // The code is read by British rules whatever the machine's locale, so in "#,##0" the comma
        // groups thousands.
        const lang::Locale british(OUString("en"), OUString("GB"), OUString());
        sal_Int32 key = formats->queryKey(toOU(code), british, false);
        // A negative key means that the document does not have this format yet. Looking first
        // avoids adding a code that is already there.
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

// A relative path is resolved against the current directory, and special characters are encoded,
// so a space becomes %20.
OUString fileUrl(const QString &path)
{
    return detail::toOU(QUrl::fromLocalFile(QDir(path).absolutePath()).toString(QUrl::FullyEncoded));
}

// Fills a sheet state for an index counted from 0. The name is read once and kept, and so is the
// index. Its callers run it inside unoCall, as the UNO calls here can throw.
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
            // A visible sheet keeps its areas, and a hidden one without any has nothing to
            // restore, so m_saved holds only the sheets that are changed.
            if (visible || !areas->getPrintAreas().hasElements())
                continue;
            m_saved.push_back({areas, areas->getPrintAreas()});
            areas->setPrintAreas({});
        }
    }
    ~HiddenSheetsLeftOut()
    {
        for (auto &[areas, list] : m_saved) {
            // Each sheet has its own try, so one failure does not keep the others from getting
            // their areas back, and no exception leaves the destructor.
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

// isOpen, path and close also accept a Workbook without state, as the default constructor leaves
// it; the other methods need one.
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

// The position in sheetNames is the sheet's index, which is how a name found in any letter case
// leads to the sheet.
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
    // With no active sheet recorded, the first sheet stands in. Otherwise the recorded name is
    // looked up afresh, so a name that no longer exists raises the subscript error.
    if (m_state->activeSheet.isEmpty())
        return Sheet(detail::unoCall(QStringLiteral("ActiveSheet"), [&] { return sheetState(m_state, 0); }));
    return sheet(m_state->activeSheet);
}

Sheet Workbook::addSheet(const QString &name)
{
    m_state->ensureOpen(QStringLiteral("Add sheet"));
    // The count is also the index after the last sheet, so the new one is appended and existing
    // indexes stay valid.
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

// Writes the target out as an absolute reference with the sheet on both corners, a form that
// absoluteReference can read back. B4:F9 on a sheet called Taper Relief becomes $'Taper
// Relief'.$B$4:$'Taper Relief'.$F$9.
void Workbook::defineName(const QString &name, const Range &target)
{
    m_state->ensureOpen(QStringLiteral("Names.Add"));
    const QString sheetName = target.sheet().name();
    const QString quoted = sheetName.contains(QLatin1Char(' ')) ? QStringLiteral("'%1'").arg(sheetName) : sheetName;
    QString absolute;
    for (const QString &part : target.address().split(QLatin1Char(':'))) {
        // Counts the letters at the front despite its name: for "B4" it stops at 1, which splits
        // the part into "B" and "4".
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
        // UNO wants a base cell for relative references; as the text is absolute, the cells named
        // do not depend on it.
        table::CellAddress base(target.m_state->sheet->index, target.column() - 1, target.row() - 1);
        all->addNewByName(detail::toOU(name), detail::toOU(absolute), base, 0);
    });
    // The caches know nothing of the new name, so they are dropped and the next lookup lists all
    // names again.
    m_state->namesChanged();
}

bool Workbook::hasName(const QString &name) const
{
    m_state->ensureOpen(QStringLiteral("Names"));
    return m_state->hasName(name);
}

void Workbook::saveAs(const QString &path)
{
    m_state->ensureOpen(QStringLiteral("SaveAs"));
    detail::unoCall(QStringLiteral("SaveAs '%1'").arg(path), [&] {
        uno::Reference<frame::XStorable> storable(m_state->document, uno::UNO_QUERY_THROW);
        // storeAsURL makes the new file the document's own location, whereas exportPdf uses
        // storeToURL, which writes a copy and leaves the location alone.
        storable->storeAsURL(fileUrl(path), storeArguments("MS Excel 97"));
    });
    // Updated only once the save has succeeded, so path() keeps the old file after a failure.
    m_state->path = QDir(path).absolutePath();
}

void Workbook::exportPdf(const QString &path)
{
    m_state->ensureOpen(QStringLiteral("Export PDF"));
    detail::unoCall(QStringLiteral("Export PDF '%1'").arg(path), [&] {
        // Must be a named local: it has to outlive the export, and its destructor gives the hidden
        // sheets their print areas back even if the export throws.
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
        // An empty name keeps the printer that the document already has.
        if (!printerName.isEmpty()) {
            uno::Sequence<beans::PropertyValue> printer(1);
            printer.getArray()[0].Name = OUString("Name");
            printer.getArray()[0].Value <<= detail::toOU(printerName);
            printable->setPrinter(printer);
        }
        HiddenSheetsLeftOut visibleOnly(*m_state);
        uno::Sequence<beans::PropertyValue> options(1);
        options.getArray()[0].Name = OUString("Wait");
        // Makes print return only when the job is done. Otherwise visibleOnly could restore the
        // hidden sheets' print areas while pages were still being produced.
        options.getArray()[0].Value <<= true;
        printable->print(options);
    });
}

void Workbook::close()
{
    if (!m_state || !m_state->open)
        return;
    // With the office gone there is no document left to close, so the workbook is just marked
    // closed and no error is raised.
    if (!m_state->officeRunning()) {
        m_state->open = false;
        return;
    }
    detail::unoCall(QStringLiteral("Close"), [&] {
        uno::Reference<util::XCloseable> closeable(m_state->component, uno::UNO_QUERY);
        // Cleared before the office is asked, so the workbook counts as closed even if the close
        // throws, and a second close() does nothing.
        m_state->open = false;
        m_state->namesChanged();
        if (closeable.is())
            closeable->close(true);
        else
            m_state->component->dispose();
    });
}

} // namespace workbook
