/*
 * Shows a folder's ancestors and subfolders as one tree and keeps the tree, the path and the
 * selected index in step. A new path, written or double-clicked, goes through setPath, which
 * rebuilds both lists and the tree and then raises Change. Selections, whether clicked or written
 * by setListIndex, arrive through the tree's current-item signal and raise Click. While m_updating
 * is set, the selection changes that rebuild itself causes are ignored.
 */
#include "updater/DirListBox.h"

#include "platform/basic/RuntimeError.h"

#include <QDir>
#include <QTreeWidget>

namespace norrow {

namespace {

// Each item carries its List index under this role: negative for the ancestors, zero or more for
// the children.
constexpr int kIndexRole = Qt::UserRole;

// Climbs until cdUp fails, as it does at the root; prepending leaves the root first and path last.
QStringList chainTo(const QString &path)
{
    QStringList chain;
    QDir dir(path);
    chain.prepend(dir.absolutePath());
    while (dir.cdUp())
        chain.prepend(dir.absolutePath());
    return chain;
}

} // namespace

DirListBox::DirListBox(ui::Form *form, QString name, int index)
    : Control(form, std::move(name), index), m_path(QDir::currentPath())
{
}

QWidget *DirListBox::createWidget(QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    return tree;
}

void DirListBox::connectWidget(QObject *bridge)
{
    auto *tree = as<QTreeWidget>();
    QObject::connect(tree, &QTreeWidget::currentItemChanged, bridge, [this] { selectedByWidget(); });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, bridge, [this] { openedByWidget(); });
    rebuild();
}

QWidget *DirListBox::mouseWidget() const
{
    // The mouse events of a tree arrive at its viewport, not at the tree widget itself.
    auto *tree = static_cast<QTreeWidget *>(rawWidget());
    return tree ? tree->viewport() : nullptr;
}

void DirListBox::release()
{
    Control::release();
    m_listIndex = -1;
}

void DirListBox::setPath(const QString &path)
{
    // Normalised so that "/home/" and "/home" compare equal below; a missing folder throws before
    // any state has changed.
    const QString full = QDir::cleanPath(QDir(path).absolutePath());
    if (!QDir(full).exists())
        throw vb::RuntimeError(vb::ErrPathNotFound, vb::RuntimeError::standardDescription(vb::ErrPathNotFound));
    if (full == m_path && Created())
        return;
    m_path = full;
    rebuild();
    raise(Change);
}

QString DirListBox::List(int index) const
{
    if (index >= 0)
        return index < m_children.size() ? m_children[index] : QString();
    // With the ancestors "/", "/home" and "/home/ann", index -2 gives 3 - 2 = 1, "/home"; index -4
    // gives -1 and so "".
    const qsizetype at = m_ancestors.size() + index; // -1 is Path, the last ancestor
    return at >= 0 ? m_ancestors[at] : QString();
}

void DirListBox::setListIndex(int index)
{
    auto *tree = as<QTreeWidget>();
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it) {
        if ((*it)->data(0, kIndexRole).toInt() == index) {
            // The resulting signal runs selectedByWidget, which raises Click; writing the index
            // that is already current raises nothing.
            tree->setCurrentItem(*it);
            return;
        }
    }
    throw vb::RuntimeError(381, QStringLiteral("Invalid property array index"));
}

void DirListBox::rebuild()
{
    auto *tree = as<QTreeWidget>();
    m_ancestors = chainTo(m_path);
    m_children.clear();
    const QDir dir(m_path);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        m_children << dir.filePath(name);

    // The tree is already connected, so clear and setCurrentItem would otherwise raise Click on
    // every rebuild.
    m_updating = true;
    tree->clear();
    QTreeWidgetItem *parent = nullptr;
    for (qsizetype i = 0; i < m_ancestors.size(); ++i) {
        const QString &folder = m_ancestors[i];
        // dirName is empty for "/", so the root is labelled with its whole path.
        const QString label = i == 0 ? folder : QDir(folder).dirName();
        auto *item = parent ? new QTreeWidgetItem(parent, {label}) : new QTreeWidgetItem(tree, {label});
        item->setData(0, kIndexRole, int(i - m_ancestors.size()));
        item->setExpanded(true);
        parent = item;
    }
    for (qsizetype i = 0; i < m_children.size(); ++i)
        (new QTreeWidgetItem(parent, {QDir(m_children[i]).dirName()}))->setData(0, kIndexRole, int(i));
    tree->setCurrentItem(parent);
    m_listIndex = -1;
    m_updating = false;
}

void DirListBox::selectedByWidget()
{
    if (m_updating)
        return;
    QTreeWidgetItem *item = as<QTreeWidget>()->currentItem();
    const int now = item ? item->data(0, kIndexRole).toInt() : -1;
    if (now == m_listIndex)
        return;
    m_listIndex = now;
    raise(Click);
}

void DirListBox::openedByWidget()
{
    const QString folder = List(m_listIndex);
    if (!folder.isEmpty())
        setPath(folder);
}

} // namespace norrow
