#pragma once

#include "platform/basic/Variant.h"
#include "platform/ui/Control.h"

namespace ui {

/**
 * A date picker (QDateEdit with a drop-down calendar) showing dd/mm/yyyy. Value is the chosen day;
 * a change of it, by the user or by a write, raises Change.
 */
class DatePicker : public Control {
public:
    DatePicker(Form *form, QString name, int index = -1);

    vb::Date Value() const;
    void setValue(vb::Date value);

    std::function<void()> Change;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
};

} // namespace ui
