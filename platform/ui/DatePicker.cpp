/*
 * Shows a vb::Date in a QDateEdit, converting to and from QDate as Value is read or written.
 */
#include "platform/ui/DatePicker.h"

#include "platform/basic/DateFunctions.h"

#include <QDateEdit>

namespace ui {

DatePicker::DatePicker(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *DatePicker::createWidget(QWidget *parent)
{
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

void DatePicker::connectWidget(QObject *bridge)
{
    // The bridge is the context object, so Qt drops this connection, and its captured `this`, when
    // the bridge is destroyed.
    QObject::connect(as<QDateEdit>(), &QDateEdit::dateChanged, bridge, [this] { raise(Change); });
}

vb::Date DatePicker::Value() const
{
    return vb::fromQDate(as<QDateEdit>()->date());
}

void DatePicker::setValue(vb::Date value)
{
    as<QDateEdit>()->setDate(vb::toQDate(value));
}

} // namespace ui
