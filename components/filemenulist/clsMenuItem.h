#pragma once

#include <QString>

namespace Tavry {

class FileMenuList;

/** One entry of the recent-files list: its full text, and the shortened text its menu item shows. */
class clsMenuItem {
public:
    FileMenuList *ParentMenu() const { return m_parent; }
    void setParentMenu(FileMenuList *parent) { m_parent = parent; }

    // Stores the full text.
    void setFilePath(const QString &strFilePath) { m_fullPath = strFilePath; }
    // Returns the display text: the full text without the current folder in front, cut to the
    // parent's MaxTextLength as "..." and its last MaxTextLength + 3 characters.
    QString FilePath() const;
    const QString &FullPath() const { return m_fullPath; }

private:
    FileMenuList *m_parent = nullptr;
    QString m_fullPath;
};

} // namespace Tavry
