#pragma once

#include "platform/ui/Control.h"

#include <QStringList>

namespace norrow {

/**
 * A folder list shown as a tree: the folders from the root down to Path, and the folders inside
 * Path below it. As in a folder list box, List(-1) is Path itself, List(-2) its parent and so on
 * up to the root, and List(0) .. List(ListCount - 1) the folders inside Path in name order.
 * Selecting an entry (the user's click, or a write of ListIndex) raises Click; a double click
 * opens the entry as the new Path, which raises Change.
 */
class DirListBox : public ui::Control {
public:
    DirListBox(ui::Form *form, QString name, int index = -1);

    QString Path() const { return m_path; }
    // Shows the folder path; raises vb::RuntimeError 76 when it does not exist.
    void setPath(const QString &path);
    int ListCount() const { return int(m_children.size()); }
    // Returns the full path of an entry; "" for an index outside the list.
    QString List(int index) const;
    int ListIndex() const { return m_listIndex; }
    void setListIndex(int index);

    std::function<void()> Change;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    QWidget *mouseWidget() const override;
    void release() override;

private:
    void rebuild();
    void selectedByWidget();
    void openedByWidget();

    QString m_path;
    QStringList m_ancestors; // root first, Path last
    QStringList m_children;
    int m_listIndex = -1;
    bool m_updating = false;
};

} // namespace norrow
