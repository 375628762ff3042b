/*
 * Offers the mounted volumes in a combo box and reports a change of the chosen root. The box is
 * filled in createWidget, before connectWidget attaches the signal, so filling it raises no
 * Change. User choices and setDrive then both pass through chosen, which compares the text with
 * m_last.
 */
#include "updater/DriveListBox.h"

#include "platform/basic/RuntimeError.h"

#include <QComboBox>
#include <QStorageInfo>

namespace norrow {

DriveListBox::DriveListBox(ui::Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QStringList DriveListBox::driveRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    // Taking "/" out and putting it back guarantees that it is present once and comes first.
    roots.sort(Qt::CaseInsensitive);
    roots.removeAll(QStringLiteral("/"));
    roots.prepend(QStringLiteral("/"));
    return roots;
}

QWidget *DriveListBox::createWidget(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(driveRoots());
    return combo;
}

void DriveListBox::connectWidget(QObject *bridge)
{
    QObject::connect(as<QComboBox>(), &QComboBox::currentIndexChanged, bridge, [this] { chosen(); });
    m_last = Drive();
}

void DriveListBox::chosen()
{
    const QString now = Drive();
    if (now == m_last)
        return;
    m_last = now;
    raise(Change);
}

QString DriveListBox::Drive() const
{
    return as<QComboBox>()->currentText();
}

void DriveListBox::setDrive(const QString &path)
{
    auto *combo = as<QComboBox>();
    int best = -1;
    for (int i = 0; i < combo->count(); ++i) {
        const QString root = combo->itemText(i);
        // The added "/" stops "/homework" from matching the root "/home"; "/home/ann" matches both
        // "/" and "/home", and the longer one wins.
        const bool holds = path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (holds && (best < 0 || root.size() > combo->itemText(best).size()))
            best = i;
    }
    // Since "/" is listed and holds every absolute path, a relative or empty path ends here.
    if (best < 0)
        throw vb::RuntimeError(68, QStringLiteral("Device unavailable"));
    combo->setCurrentIndex(best);
}

int DriveListBox::ListCount() const
{
    return as<QComboBox>()->count();
}

QString DriveListBox::List(int index) const
{
    return as<QComboBox>()->itemText(index);
}

} // namespace norrow
