#pragma once

#include "platform/ui/Control.h"

namespace ui {

/** A progress bar (QProgressBar) from Min to Max; a Value outside the range is error 380. */
class ProgressBar : public Control {
public:
    ProgressBar(Form *form, QString name, int index = -1);

    double Min() const;
    void setMin(double min);
    double Max() const;
    void setMax(double max);
    double Value() const;
    void setValue(double value);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
};

} // namespace ui
