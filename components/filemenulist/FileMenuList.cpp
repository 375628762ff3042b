/*
 * Keeps a list of recently used texts in step between memory, the registry and the host's menu
 * items. InitialiseMenu has to come first, since it binds the array and the identifier that names
 * the values. Reading runs from RefreshList through LoadList to ShowList; an opened entry runs
 * from FileLoaded through AddAtTop and SaveList to ShowList. Registry positions count from 1,
 * while m_entries and the menu items count from 0. ShowList also records the captions it sets,
 * which RealFileName uses to get back to the full text.
 */
#include "components/filemenulist/FileMenuList.h"

#include "components/filemenulist/clsMenuItem.h"
#include "platform/basic/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/settings/RegistryKey.h"
#include "platform/ui/Interaction.h"

#include <algorithm>

namespace Tavry {

namespace {

const QString kDefaultKeyPath = QStringLiteral("Software\\Quorvex Software\\Tavry\\");

// Data longer than the reader's buffer is not read at all.
constexpr qsizetype kBufferBytes = 1024;

// Reads a registry value as text; a key or value that cannot be read gives "".
QString readValue(const QString &keyPath, const QString &name)
{
    const auto key = settings::RegistryKey::open(settings::HKEY_CURRENT_USER, keyPath, settings::RegistryAccess::AllAccess);
    if (!key)
        return QString();
    const std::optional<settings::RegistryValue> value = key->value(name);
    if (!value || value->dataSize() > kBufferBytes)
        return QString();
    // The text ends at its first null; with none, indexOf gives -1 and left returns the whole
    // text.
    if (value->type == settings::REG_SZ || value->type == settings::REG_EXPAND_SZ)
        return value->text.left(value->text.indexOf(QChar(0)));
    if (value->type == settings::REG_DWORD)
        return QStringLiteral("&h") + QString::number(value->number, 16).toUpper();
    return QString();
}

// Writes a text value, an empty text as one blank; false when the key cannot be written.
bool writeValue(const QString &keyPath, const QString &name, const QString &text)
{
    auto key = settings::RegistryKey::create(settings::HKEY_CURRENT_USER, keyPath);
    if (!key)
        return false;
    // The blank keeps an emptied value readable as present, because LoadList and setMaxItems stop
    // at the first value that reads as "".
    return key->setValue(name, settings::RegistryValue::fromText(text.isEmpty() ? QStringLiteral(" ") : text));
}

} // namespace

FileMenuList::FileMenuList(ui::Form *form, QString name) : FormMember(form, std::move(name))
{
    reset();
}

FileMenuList::~FileMenuList() = default;

// Drops the host's array, which is not owned, together with the list. The two event handlers are
// left as they are, so they outlast Create and release.
void FileMenuList::reset()
{
    m_registryKeyPath = kDefaultKeyPath;
    m_maxItems = 4;
    m_maxTextLength = 39;
    TrueFile = true;
    m_projectIdentifier.clear();
    m_menu = nullptr;
    m_entries.clear();
    m_shown.clear();
    m_listHadItems = false;
}

void FileMenuList::Create(const PropertyBag &saved)
{
    reset();
    m_registryKeyPath = saved.value(QStringLiteral("RegistryKeyPath"), QStringLiteral("Software\\Quorvex Software\\Tavry")).toString();
    m_maxItems = vb::CByte(saved.value(QStringLiteral("MaxItems"), 4).toInt());
    m_maxTextLength = vb::CByte(saved.value(QStringLiteral("MaxLen"), 39).toInt());
    TrueFile = saved.value(QStringLiteral("TrueFile"), true).toBool();
}

void FileMenuList::release()
{
    // The host window goes, and the control with it.
    reset();
}

QString FileMenuList::valueName(int position) const
{
    return QStringLiteral("%1(%2)").arg(m_projectIdentifier).arg(position);
}

void FileMenuList::setMaxTextLength(vb::Byte Length)
{
    ensureLoaded();
    const vb::Byte length = std::max<vb::Byte>(Length, 5);
    if (length == m_maxTextLength)
        return;
    m_maxTextLength = length;
    RefreshList();
}

void FileMenuList::setMaxItems(vb::Byte MaximumListItems)
{
    ensureLoaded();
    m_maxItems = MaximumListItems;
    if (MenuIsSet()) {
        // Item 0 is the host's own and always stays.
        const int keep = std::max<int>(m_maxItems, 1);
        for (int i = m_menu->UBound(); i >= keep; --i)
            m_menu->Unload(i);
        for (int i = m_menu->UBound() + 1; i < m_maxItems; ++i) {
            ui::Menu &item = m_menu->Load(i);
            item.setCaption(QString());
            item.setVisible(false);
        }
    }
    writeValue(m_registryKeyPath, m_projectIdentifier + QStringLiteral(" FilesKept"), QString::number(m_maxItems));
    // Blanks the stored entries past the new limit, so that raising it later does not bring them
    // back. After lowering it from 4 to 2, values 3 and 4 become " " and a missing value 5 ends
    // the loop.
    for (int n = m_maxItems + 1; !readValue(m_registryKeyPath, valueName(n)).isEmpty(); ++n)
        writeValue(m_registryKeyPath, valueName(n), QString());
    RefreshList();
}

void FileMenuList::InitialiseMenu(const QString &ProjectIdentifier, ui::ControlArray<ui::Menu> &mnuMenu)
{
    ensureLoaded();
    // Identifier and array are set before anything is read, as the value names need the first and
    // setMaxItems resizes only a bound array.
    m_projectIdentifier = ProjectIdentifier;
    m_menu = &mnuMenu;
    const QString kept = readValue(m_registryKeyPath, m_projectIdentifier + QStringLiteral(" FilesKept"));
    // A missing, blank or non-numeric count falls back to 4, which setMaxItems then stores.
    setMaxItems(vb::IsNumeric(kept) && !kept.trimmed().isEmpty() ? vb::CByte(kept) : vb::Byte{4});
    RefreshList();
}

void FileMenuList::RefreshList()
{
    ensureLoaded();
    // LoadList only appends and skips texts already held, so the old entries have to go first.
    m_entries.clear();
    LoadList();
}

void FileMenuList::LoadList()
{
    try {
        // The limit grows by one for each missing file, so lost files take no place: with 4 items
        // and the file of value 2 missing, values 1, 3, 4 and 5 are loaded. The first value that
        // reads as "" ends the loop whatever the limit.
        int limit = m_maxItems;
        for (int i = 1; i <= limit; ++i) {
            const QString text = readValue(m_registryKeyPath, valueName(i));
            if (text.isEmpty())
                break;
            auto item = std::make_unique<clsMenuItem>();
            item->setFilePath(text);
            item->setParentMenu(this);
            if (entryMissing(*item)) {
                ++limit;
                continue;
            }
            // An emptied value (" ") is no entry; a text stored twice is loaded once.
            if (!text.trimmed().isEmpty() && indexOf(text) < 0)
                m_entries.push_back(std::move(item));
        }
    } catch (const vb::RuntimeError &e) {
        ui::MsgBox(QStringLiteral("%1: %2").arg(e.number()).arg(e.description()), ui::vbExclamation,
                   QStringLiteral("File Menu List control error"));
        return;
    }
    ShowList();
}

bool FileMenuList::entryMissing(const clsMenuItem &item) const
{
    return TrueFile && !files::fileExists(item.FullPath());
}

qsizetype FileMenuList::indexOf(const QString &fullText) const
{
    // Entries are keyed by their full text, without regard to letter case, as the list's keys are.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->FullPath().compare(fullText, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    return -1;
}

void FileMenuList::ShowList()
{
    if (!MenuIsSet())
        return;
    m_shown.clear();
    int shown = 0;
    size_t p = 0;
    // Entry p goes to menu item p, and the loop ends with whichever runs out first.
    for (; p < m_entries.size() && m_menu->Exists(int(p)); ++p) {
        const clsMenuItem &entry = *m_entries[p];
        const QString display = entry.FilePath();
        if (display.isEmpty())
            break;
        ui::Menu &item = (*m_menu)[int(p)];
        if (entryMissing(entry)) {
            item.setVisible(false);
            item.setCaption(QString());
            continue;
        }
        // Only shown entries are numbered: if the second of three is missing, item 1 is hidden and
        // items 0 and 2 start with "&1" and "&2".
        const QString caption = QStringLiteral("&%1 %2").arg(++shown).arg(display);
        item.setVisible(true);
        item.setCaption(caption);
        m_shown[int(p)] = {caption, entry.FullPath()};
    }
    for (int i = int(p); i <= m_menu->UBound(); ++i)
        (*m_menu)[i].setVisible(false);
    // p also counts entries hidden for a missing file. ListNowEmpty is raised at each showing that
    // finds no entry, ListNowHasItems only when entries follow an empty list.
    const bool hasItems = p > 0;
    if (!hasItems && ListNowEmpty)
        ListNowEmpty();
    if (hasItems && !m_listHadItems && ListNowHasItems)
        ListNowHasItems();
    m_listHadItems = hasItems;
}

void FileMenuList::FileLoaded(const QString &FilePath)
{
    ensureLoaded();
    if (!MenuIsSet())
        return;
    auto item = std::make_unique<clsMenuItem>();
    item->setFilePath(FilePath);
    AddAtTop(std::move(item));
    try {
        SaveList();
    } catch (const vb::RuntimeError &) {
        // A failure while the menu is brought up to date ends the update quietly.
    }
}

void FileMenuList::AddAtTop(std::unique_ptr<clsMenuItem> item)
{
    item->setParentMenu(this);
    // The old entry is removed before the new one goes in, so a text differing only in letter case
    // moves to the top with its new spelling.
    const qsizetype existing = indexOf(item->FullPath());
    if (existing >= 0)
        m_entries.erase(m_entries.begin() + existing);
    m_entries.insert(m_entries.begin(), std::move(item));
}

void FileMenuList::SaveList()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        writeValue(m_registryKeyPath, valueName(int(i) + 1), m_entries[i]->FullPath());
    ShowList();
}

QString FileMenuList::RealFileName(const QString &ShortenedFileName) const
{
    ensureLoaded();
    // The caption of a shown item names its entry exactly, whatever shortened texts look alike.
    for (const auto &[index, shown] : m_shown)
        if (shown.first == ShortenedFileName)
            return shown.second;
    // Drops the "&1 " in front; a text without a space is kept whole, since -1 plus 1 is 0. The
    // newest entry wins when shortened texts are alike.
    const QString display = ShortenedFileName.mid(ShortenedFileName.indexOf(u' ') + 1);
    for (const auto &entry : m_entries)
        if (entry->FilePath() == display)
            return entry->FullPath();
    return QString();
}

} // namespace Tavry
