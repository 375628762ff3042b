/*
 * Reads and changes one drawing shape of a sheet through the office's UNO interfaces. The handle
 * sits in shared state, so copies of a Shape act on the same shape, and each method asks that
 * handle for the interface it needs: naming, text, properties or position. Apart from name(), the
 * methods first go through the workbook's ensureOpen, which counts the operation and raises an
 * error on a closed workbook, and then do their work inside unoCall.
 */
#include "platform/workbook/Shape.h"

#include "platform/workbook/detail/Handles.h"
#include "platform/workbook/detail/UnoCall.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/text/XText.hpp>

using namespace css;

namespace workbook {

Shape::Shape(std::shared_ptr<detail::ShapeState> state) : m_state(std::move(state)) {}

QString Shape::name() const
{
    return detail::unoCall(QStringLiteral("Shape.Name"), [&] {
        return detail::toQ(uno::Reference<container::XNamed>(m_state->shape, uno::UNO_QUERY_THROW)->getName());
    });
}

QString Shape::text() const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Characters.Text"));
    return detail::unoCall(QStringLiteral("Characters.Text"), [&] {
        return detail::toQ(uno::Reference<text::XText>(m_state->shape, uno::UNO_QUERY_THROW)->getString());
    });
}

void Shape::setText(const QString &text)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Characters.Text"));
    detail::unoCall(QStringLiteral("Characters.Text"), [&] {
        uno::Reference<text::XText>(m_state->shape, uno::UNO_QUERY_THROW)->setString(detail::toOU(text));
    });
}

bool Shape::printable() const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("PrintObject"));
    return detail::unoCall(QStringLiteral("PrintObject"), [&] {
        // Stays true when the property holds no boolean, because >>= leaves its target untouched
        // if the types do not fit.
        bool on = true;
        uno::Reference<beans::XPropertySet>(m_state->shape, uno::UNO_QUERY_THROW)->getPropertyValue(OUString("Printable")) >>= on;
        return on;
    });
}

void Shape::setPrintable(bool printable)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("PrintObject"));
    detail::unoCall(QStringLiteral("PrintObject"), [&] {
        uno::Reference<beans::XPropertySet>(m_state->shape, uno::UNO_QUERY_THROW)->setPropertyValue(OUString("Printable"), uno::Any(printable));
    });
}

double Shape::topMm() const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Top"));
    return detail::unoCall(QStringLiteral("Top"), [&] {
        // UNO gives positions in 1/100 mm, so a Y of 2550 is returned as 25.5.
        return uno::Reference<drawing::XShape>(m_state->shape, uno::UNO_QUERY_THROW)->getPosition().Y / 100.0;
    });
}

} // namespace workbook
