#pragma once

#include "platform/ui/Control.h"

namespace ui {

/**
 * A command button (QPushButton). Default: Enter on the form clicks it; Cancel: Escape clicks it.
 * setValue(true) clicks it from code.
 */
class CommandButton : public Control {
public:
    CommandButton(Form *form, QString name, int index = -1);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Default() const { return m_default; }
    void setDefault(bool isDefault);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool isCancel);
    // setValue(true) raises Click, as a press of the button does.
    void setValue(bool value);
    // The button's picture (graphical style), from an image file.
    void setPicture(const QString &path);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
    void release() override;

private:
    bool m_default = false;
    bool m_cancel = false;
};

} // namespace ui
