#pragma once

#include <QColor>
#include <cstdint>

namespace ui {

// An OLE colour from red, green and blue (0x00BBGGRR).
constexpr std::int32_t RGB(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// System colours by index, as OLE colours (0x80000000 plus the index).
enum SystemColour : std::uint32_t {
    vbButtonFace = 0x8000000F,
    vbButtonText = 0x80000012,
    vbWindowBackground = 0x80000005,
    vbWindowText = 0x80000008,
    vbHighlight = 0x8000000D,
    vbHighlightText = 0x8000000E,
    vbApplicationWorkspace = 0x8000000C,
    vbInfoBackground = 0x80000018,
    vbGrayText = 0x80000011,
};

constexpr std::int32_t vbBlack = 0x000000;
constexpr std::int32_t vbRed = 0x0000FF;
constexpr std::int32_t vbWhite = 0xFFFFFF;

// The Qt colour of an OLE colour; system colours come from the application's palette.
QColor toQColor(std::int32_t colour);
// The OLE colour of a Qt colour.
std::int32_t fromQColor(const QColor &colour);

} // namespace ui
