#pragma once

#include "platform/basic/Conversions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormMember.h"
#include "platform/ui/Menu.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <vector>

/** The recent-files menu control (Tavry). */
namespace Tavry {

inline constexpr char kFileMenuListClsid[] = "{C3E85B14-2F7A-4D90-B6C1-8A4E1D2F7B36}";
inline constexpr char kFileMenuListProgId[] = "Tavry.FileMenuList";

// The design properties a host keeps for the control: "RegistryKeyPath", "MaxItems", "MaxLen",
// "TrueFile".
using PropertyBag = QVariantMap;

class clsMenuItem;

/**
 * A most-recently-used list of entries (file paths, or other texts such as save names), kept in the
 * current user's registry and shown in a host's menu item array, newest first, as "&1 name".
 *
 *     Tavry::FileMenuList tavryFile{this, "tavryFile"};
 *     tavryFile.Create({{"TrueFile", false}});             // in the host's Design()
 *     tavryFile.InitialiseMenu("pelmar", mnuLast);          // mnuLast: item 0 designed
 *     tavryFile.FileLoaded(saveName);                       // after each open
 *     const QString name = tavryFile.RealFileName(mnuLast[Index].Caption());
 *
 * The control shows nothing of its own. Until InitialiseMenu binds a menu, FileLoaded does nothing.
 * Registry values: under HKEY_CURRENT_USER\<RegistryKeyPath>, "<id> FilesKept" and "<id>(n)".
 */
class FileMenuList : public ui::FormMember {
public:
    FileMenuList(ui::Form *form, QString name);
    ~FileMenuList() override;

    // Reads the design properties (a missing one takes its default) and empties the list.
    void Create(const PropertyBag &saved = {});

    // True: the entries are files, and an entry whose file is missing is left out.
    bool TrueFile = true;

    vb::Byte MaxTextLength() const { return m_maxTextLength; }
    // A value below 5 is taken as 5.
    void setMaxTextLength(vb::Byte Length);
    vb::Byte MaxItems() const { return m_maxItems; }
    // Grows or shrinks the host's array to the new number of items and stores the number.
    void setMaxItems(vb::Byte MaximumListItems);
    // Puts an opened entry at the top of the list (moving it when it is there already).
    void FileLoaded(const QString &FilePath);
    // Binds the host's menu items and the identifier of the registry values, and shows the list.
    void InitialiseMenu(const QString &ProjectIdentifier, ui::ControlArray<ui::Menu> &mnuMenu);
    // Loads the list again from the registry and shows it.
    void RefreshList();
    // Returns the full text of the entry shown under a menu caption, "" when none is.
    QString RealFileName(const QString &ShortenedFileName) const;

    std::function<void()> ListNowEmpty;
    std::function<void()> ListNowHasItems;

protected:
    void release() override;

private:
    void reset();
    void LoadList();
    void ShowList();
    void AddAtTop(std::unique_ptr<clsMenuItem> item);
    bool MenuIsSet() const { return m_menu != nullptr; }
    void SaveList();
    bool entryMissing(const clsMenuItem &item) const;
    qsizetype indexOf(const QString &fullText) const;
    QString valueName(int position) const;

    QString m_registryKeyPath;
    QString m_projectIdentifier;
    ui::ControlArray<ui::Menu> *m_menu = nullptr;
    std::vector<std::unique_ptr<clsMenuItem>> m_entries;
    // The caption and full text of each host item that shows an entry, by item index.
    std::map<int, std::pair<QString, QString>> m_shown;
    vb::Byte m_maxItems = 4;
    vb::Byte m_maxTextLength = 39;
    bool m_listHadItems = false;
};

} // namespace Tavry
