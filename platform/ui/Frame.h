#pragma once

#include "platform/ui/Control.h"

namespace ui {

/** A frame (QGroupBox) with a caption; a container for the controls placed in it. */
class Frame : public Control, public Container {
public:
    Frame(Form *form, QString name, int index = -1);

    QString Caption() const;
    void setCaption(const QString &caption);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    QWidget *containerWidget() override { return widget(); }

protected:
    QWidget *createWidget(QWidget *parent) override;
    bool filterEvent(QObject *watched, QEvent *event) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
    void release() override;

private:
    int m_borderStyle = 1;
};

} // namespace ui
