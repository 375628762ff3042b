#pragma once

#include "platform/ui/Control.h"

namespace ui {

/**
 * A scroll bar (QScrollBar), horizontal or vertical by design. Value runs from Min to Max (Max may lie
 * below Min); the arrows move it by SmallChange, a click on the track by LargeChange. A change of Value,
 * by the user or by a write, raises Change; a write outside the range is error 380.
 */
class ScrollBar : public Control {
public:
    ScrollBar(Form *form, QString name, int index = -1);

    // Set before Create.
    bool Vertical() const { return m_vertical; }
    void setVertical(bool vertical) { m_vertical = vertical; }

    int Value() const;
    void setValue(int value);
    int Min() const { widget(); return m_min; }
    void setMin(int min);
    int Max() const { widget(); return m_max; }
    void setMax(int max);
    int SmallChange() const;
    void setSmallChange(int change);
    int LargeChange() const;
    void setLargeChange(int change);

    std::function<void()> Change;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    void copyDesign(const Control &other) override;
    void release() override;

private:
    void applyRange();
    void valueChangedByWidget();

    int m_min = 0;
    int m_max = 32767;
    int m_lastValue = 0;
    bool m_vertical = false;
};

} // namespace ui
