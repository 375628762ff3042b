/*
 * Turns an entry's stored full text into the short text its menu caption shows.
 */
#include "components/filemenulist/clsMenuItem.h"

#include "components/filemenulist/FileMenuList.h"

#include <QDir>

namespace Tavry {

QString clsMenuItem::FilePath() const
{
    QString shown = m_fullPath;
    const QString current = QDir::currentPath();
    if (shown.startsWith(current, Qt::CaseInsensitive))
        shown = shown.mid(current.size());
    const int maxLength = m_parent ? m_parent->MaxTextLength() : 39;
    // At a limit of 39, a 60-character text becomes three dots and its last 42 characters, 45 in
    // all.
    if (shown.size() > maxLength)
        shown = QStringLiteral("...") + shown.right(maxLength + 3);
    return shown;
}

} // namespace Tavry
