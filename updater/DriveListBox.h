#pragma once

#include "platform/ui/Control.h"

#include <QStringList>

namespace norrow {

/**
 * A drive list: the mounted file systems of the machine by their root folders ("/", "/home",
 * "/media/usb"). Drive is the chosen root; a change of it, by the user or by a write, raises Change.
 */
class DriveListBox : public ui::Control {
public:
    DriveListBox(ui::Form *form, QString name, int index = -1);

    QString Drive() const;
    // Chooses the drive that holds path (the longest root it starts with).
    void setDrive(const QString &path);
    int ListCount() const;
    QString List(int index) const;

    std::function<void()> Change;

    // Returns the root folders of the mounted file systems, "/" first.
    static QStringList driveRoots();

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;

private:
    void chosen();

    QString m_last;
};

} // namespace norrow
