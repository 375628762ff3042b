#pragma once

#include "platform/ui/Control.h"

namespace ui {

/** An image control: a picture from a file, at its own size or stretched to the control (Stretch). */
class Image : public Control {
public:
    Image(Form *form, QString name, int index = -1);

    QString Picture() const { return m_picture; }
    // Error 53 when the file cannot be read.
    void setPicture(const QString &path);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);

protected:
    QWidget *createWidget(QWidget *parent) override;
    bool filterEvent(QObject *watched, QEvent *event) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
    void release() override;

private:
    void showPicture();

    QString m_picture;
    bool m_stretch = false;
};

} // namespace ui
