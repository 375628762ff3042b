/*
 * Converts between OLE colour numbers and QColor. The high bit separates the two kinds: with it
 * set the low byte is an index looked up in the palette, without it the bytes are blue, green and
 * red from the top down.
 */
#include "platform/ui/OleColor.h"

#include <QApplication>
#include <QPalette>

namespace ui {

namespace {

QColor systemColour(std::uint32_t index)
{
    // Read at each call, so a changed application palette shows in the next conversion.
    const QPalette p = QApplication::palette();
    switch (index) {
    case 0x05: return p.color(QPalette::Base);            // window background
    case 0x08: return p.color(QPalette::Text);            // window text
    case 0x0C: return p.color(QPalette::Dark);            // application workspace
    case 0x0D: return p.color(QPalette::Highlight);
    case 0x0E: return p.color(QPalette::HighlightedText);
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return p.color(QPalette::ButtonText);
    case 0x18: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Button);            // button face and the rest
    }
}

} // namespace

QColor toQColor(std::int32_t colour)
{
    const auto value = static_cast<std::uint32_t>(colour);
    if (value & 0x80000000u)
        return systemColour(value & 0xFFu);
    // Red is the lowest byte: 0x0000FF gives QColor(255, 0, 0).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t fromQColor(const QColor &colour)
{
    // The result is a fixed colour: a system colour that went through toQColor does not come back
    // as its index, and alpha is dropped.
    return RGB(colour.red(), colour.green(), colour.blue());
}

} // namespace ui
