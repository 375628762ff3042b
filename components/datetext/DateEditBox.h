#pragma once

#include <QLineEdit>
#include <functional>

namespace prjDateTB {

/**
 * The child box of the date box: a one-line edit that takes a digit mask with fixed separators and
 * a blank prompt. It tells its owner once it has taken the focus, after its own focus handling has
 * placed the caret, so that the owner's selection is the one that stays.
 */
class DateEditBox : public QLineEdit {
public:
    explicit DateEditBox(QWidget *parent);

    // The mask in the date box's notation ("##/##/####", or empty for none).
    const QString &dateMask() const { return m_mask; }
    void setDateMask(const QString &mask);
    // The characters in the box: with a mask its literals and a blank for each empty position.
    QString boxText() const;

    std::function<void(Qt::FocusReason)> focusTaken;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QString m_mask;
};

} // namespace prjDateTB
