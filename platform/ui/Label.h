#pragma once

#include "platform/ui/Control.h"

namespace ui {

/** A label (QLabel). Writing a different Caption raises Change, as the system's status labels need. */
class Label : public Control {
public:
    Label(Form *form, QString name, int index = -1);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool AutoSize() const { return m_autoSize; }
    // The label takes the size of its caption (the width too unless WordWrap).
    void setAutoSize(bool autoSize);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    // 0 transparent, 1 opaque.
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    std::function<void()> Change;

protected:
    QWidget *createWidget(QWidget *parent) override;
    bool filterEvent(QObject *watched, QEvent *event) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
    void release() override;
    void sized() override;

private:
    void fitToCaption();

    int m_alignment = 0;
    int m_backStyle = 1;
    int m_borderStyle = 0;
    bool m_autoSize = false;
    bool m_wordWrap = false;
};

} // namespace ui
