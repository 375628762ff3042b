#pragma once

#include "platform/basic/Variant.h"
#include "platform/ui/TextBox.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

/**
 * The date box of the acquisition window's dialogs: a text box with the members of the date text
 * box that the dialogs use. Text reads back as dd/mm/yyyy while the box holds a complete real date
 * ("." and "-" read as "/", a two-digit year up to Last21stCenturyYear read as 20yy, later ones as
 * 19yy) and as the empty text otherwise; what was typed is TypedText.
 *
 *     dtxEnhance.setMinimumDate(acquired);
 *     dtxEnhance.DateTooHighError = [this] { dtxEnhance_DateTooHighError(); };
 *     dtxEnhance.Validate = [this](bool &Cancel) { dtxEnhance.CheckDateRange(); ... };
 */
class DateTextBox : public ui::TextBox {
public:
    DateTextBox(ui::Form *form, QString name, int index = -1);

    // The date in the box as dd/mm/yyyy, or "" while it holds no complete real date.
    QString Text() const;
    QString TypedText() const { return ui::TextBox::Text(); }

    vb::Date MinimumDate() const { return m_minimum; }
    void setMinimumDate(vb::Date date) { m_minimum = date; }
    vb::Date MaximumDate() const { return m_maximum; }
    void setMaximumDate(vb::Date date) { m_maximum = date; }
    int Last21stCenturyYear() const { return m_pivot; }
    // Kept only for a year of at most 99.
    void setLast21stCenturyYear(int year);

    // True when the text names a real date.
    bool IsActualDate(const QString &DateString) const;
    // Returns the day number of a date text; raises error 13 when the text names no date.
    qint32 CActualDateLong(const QString &DateString) const;

    // Raises DateTooHighError or DateTooLowError when the box holds a date beyond a limit (a date
    // equal to a limit passes). The host runs it as the box loses the focus (from its Validate, so
    // that a handler can keep the focus in the box).
    void CheckDateRange();

    std::function<void()> DateTooHighError;
    std::function<void()> DateTooLowError;

private:
    std::optional<vb::Date> dateOf(const QString &text) const;

    vb::Date m_minimum{2};      // 01/01/1900
    vb::Date m_maximum{55154};  // 01/01/2051
    int m_pivot = 29;
};
