#pragma once

#include "platform/ui/Control.h"

namespace ui {

/**
 * An option button (QRadioButton); the buttons of one container exclude each other. The button that
 * becomes set, by the user or by a write of Value, raises Click.
 */
class OptionButton : public Control {
public:
    OptionButton(Form *form, QString name, int index = -1);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Value() const;
    void setValue(bool value);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
    void release() override;

private:
    bool m_lastValue = false;
};

} // namespace ui
