#pragma once

#include "platform/ui/Control.h"

namespace ui {

/** A check box (QCheckBox) with Value vbUnchecked, vbChecked or vbGrayed; a change of Value raises Click. */
class CheckBox : public Control {
public:
    CheckBox(Form *form, QString name, int index = -1);

    QString Caption() const;
    void setCaption(const QString &caption);
    int Value() const;
    void setValue(int value);
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
    void release() override;

private:
    void stateChangedByWidget();

    int m_lastValue = 0;
    int m_alignment = 0;
};

} // namespace ui
