#pragma once

#include "platform/ui/Control.h"

namespace ui {

class TextBox;

/**
 * An up-down control: two arrows that step Value by Increment between Min and Max (Wrap goes round).
 * A change of Value, by the arrows or by a write, raises Change. With a buddy text box the arrows start
 * from the whole number the box shows and write the new value into it.
 */
class UpDown : public Control {
public:
    UpDown(Form *form, QString name, int index = -1);

    int Value() const { widget(); return m_value; }
    void setValue(int value);
    int Min() const { widget(); return m_min; }
    void setMin(int min);
    int Max() const { widget(); return m_max; }
    void setMax(int max);
    int Increment() const { widget(); return m_increment; }
    void setIncrement(int increment);
    bool Wrap() const { return m_wrap; }
    void setWrap(bool wrap) { m_wrap = wrap; }
    void setBuddy(TextBox *buddy) { m_buddy = buddy; }

    // Steps as a click on an arrow does.
    void stepUp();
    void stepDown();

    std::function<void()> Change;
    std::function<void()> UpClick;
    std::function<void()> DownClick;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    void copyDesign(const Control &other) override;
    void release() override;

private:
    void step(int direction);
    void store(int value);

    TextBox *m_buddy = nullptr;
    int m_value = 0;
    int m_min = 0;
    int m_max = 10;
    int m_increment = 1;
    bool m_wrap = false;
};

} // namespace ui
