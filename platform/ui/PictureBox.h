#pragma once

#include "platform/ui/Control.h"

#include <QString>

namespace ui {

/**
 * A picture box: shows a picture from a file and holds controls placed in it. On an MDI form it lies
 * along the top or bottom edge (Align).
 */
class PictureBox : public Control, public Container {
public:
    PictureBox(Form *form, QString name, int index = -1);

    // The picture's file; an empty path removes the picture. Error 53 when the file cannot be read.
    QString Picture() const { return m_picture; }
    void setPicture(const QString &path);
    bool AutoSize() const { return m_autoSize; }
    // The box takes the size of its picture.
    void setAutoSize(bool autoSize);
    int Align() const { return m_align; }
    // Design property: set before Create.
    void setAlign(int align) { m_align = align; }
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    // Clears what was drawn; the picture stays.
    void Cls() {}

    QWidget *containerWidget() override { return widget(); }

protected:
    QWidget *createWidget(QWidget *parent) override;
    bool filterEvent(QObject *watched, QEvent *event) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
    void release() override;

private:
    void showPicture();

    QString m_picture;
    int m_align = 0;
    int m_borderStyle = 1;
    bool m_autoSize = false;
};

} // namespace ui
