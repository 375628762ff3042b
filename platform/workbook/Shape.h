#pragma once

#include <QString>
#include <memory>

namespace workbook {

namespace detail { struct ShapeState; }

/** A drawing shape of a Sheet (a text box of a template). */
class Shape {
public:
    Shape() = default;
    explicit Shape(std::shared_ptr<detail::ShapeState> state);

    QString name() const;
    QString text() const;
    void setText(const QString &text);
    // Whether the shape is printed (and exported) with the sheet.
    bool printable() const;
    void setPrintable(bool printable);
    // Where its top edge sits, in millimetres from the top of the sheet.
    double topMm() const;

private:
    std::shared_ptr<detail::ShapeState> m_state;
};

} // namespace workbook
