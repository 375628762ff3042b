/*
 * Finds captions that do not show whole by working out, from font metrics, the rectangle each text
 * takes in its own widget. captionsCutOff walks the form's widgets, has placedCaption pick the
 * rule for the kind of control, and reports a rectangle that leaves the widget. Only a text that
 * fits, on a control in view, goes on to coveredBy, which looks for a neighbour in its way.
 * savePicture is separate and writes an image of the window.
 */
#include "tests/support/CaptionFit.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <optional>

namespace pelmartest {

namespace {

// The caption as drawn: "&" marks the access key, "&&" draws one "&".
QString drawn(QString caption)
{
    // The pairs are parked as a control character first, or removing the single marks would take
    // them too: "R&&D &List" becomes "R&D List".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QStringList linesOf(const QString &text)
{
    // Both line endings count as one break, so no carriage return is left over to be measured as
    // part of a line.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
}

// Where the caption's text lies in its widget, or nothing when it shows no text. Blanks that fall
// outside the control (the leading ones of a right-aligned caption) draw nothing and so cut nothing.
struct Placed {
    QRect text;
    int room = 0;
};

std::optional<Placed> placedLabel(const QLabel &label)
{
    if (label.text().trimmed().isEmpty())
        return std::nullopt;
    // The contents rectangle leaves out the label's frame and margins, so the text is placed where
    // it is drawn.
    const QRect room = label.contentsRect();
    const QFontMetrics fm(label.font());
    // A wrapped text takes the width it is given, so only its height can be too much.
    if (label.wordWrap())
        return Placed{QRect(room.left(), room.top(), room.width(), label.heightForWidth(label.width())), room.height()};
    int widest = 0;
    const QStringList lines = linesOf(label.text());
    for (const QString &line : lines)
        widest = std::max(widest, fm.horizontalAdvance(label.alignment() & Qt::AlignRight ? line.trimmed() : line));
    const int height = int(lines.size()) * fm.height();
    // A text wider than the room gets a left edge before it when centred or right-aligned, and so
    // fails the containment test in captionsCutOff.
    int left = room.left();
    // QRect::right() is the last pixel inside, hence the 1: in a room from 0 to 99, a text 30 wide
    // starts at 70 and ends at 99.
    if (label.alignment() & Qt::AlignRight)
        left = room.right() + 1 - widest;
    else if (label.alignment() & Qt::AlignHCenter)
        left = room.left() + (room.width() - widest) / 2;
    return Placed{QRect(left, room.top(), widest, height), room.width()};
}

// The indicator is the width taken by the box or circle and its gap; 0 means a push button, whose
// text is centred.
std::optional<Placed> placedButton(const QAbstractButton &button, int indicator)
{
    const QString text = drawn(button.text());
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QFontMetrics fm(button.font());
    int widest = 0;
    const QStringList lines = linesOf(text);
    for (const QString &line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    // The text stands in the middle of the button's height.
    const int height = int(lines.size()) * fm.height();
    // Too many lines give a negative top: two lines of 13 in a button 20 high start at -3, outside
    // the widget.
    const int top = (button.height() - height) / 2;
    const bool rightToLeft = button.layoutDirection() == Qt::RightToLeft;
    // The text starts right after the indicator, or ends right before it when the layout is
    // mirrored: width 100, indicator 20 and text 50 give a left edge of 20, or 30 mirrored.
    if (indicator > 0)
        return Placed{QRect(rightToLeft ? button.width() - indicator - widest : indicator, top, widest, height),
                      button.width() - indicator};
    return Placed{QRect((button.width() - widest) / 2, top, widest, height), button.width()};
}

int indicatorOf(const QAbstractButton &button, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing)
{
    return button.style()->pixelMetric(indicator, nullptr, &button) + button.style()->pixelMetric(spacing, nullptr, &button);
}

// The type of the control decides which Qt class the widget is cast to, unchecked, so w must be
// the control's own widget. Other kinds of control give nothing and are passed over.
std::optional<Placed> placedCaption(ui::Control &control, QWidget *w)
{
    if (dynamic_cast<ui::Label *>(&control))
        return placedLabel(*static_cast<QLabel *>(w));
    if (dynamic_cast<ui::CheckBox *>(&control)) {
        const auto &box = *static_cast<QCheckBox *>(w);
        return placedButton(box, indicatorOf(box, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing));
    }
    if (dynamic_cast<ui::OptionButton *>(&control)) {
        const auto &option = *static_cast<QRadioButton *>(w);
        return placedButton(option, indicatorOf(option, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing));
    }
    if (dynamic_cast<ui::CommandButton *>(&control)) {
        const auto &button = *static_cast<QPushButton *>(w);
        const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
        std::optional<Placed> placed = placedButton(button, 0);
        // Growing the text by the frame on both sides makes it clear the border too. With a frame
        // of 2, a text of 78 in a button 80 wide runs from -1 and counts as cut, though the bare
        // text would fit.
        if (placed)
            placed->text.adjust(-frame, 0, frame, 0);
        return placed;
    }
    return std::nullopt;
}

QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return QString();
}

// A control drawn on the same surface that meets part of the text: a label stacked above it, or any
// other control (a box, a button) wherever it is stacked; not one that holds the captioned control whole
// (a shape around it, a button under a glyph) nor a label that draws nothing.
QString coveredBy(QWidget *w, const QRect &text)
{
    // Works on siblings only, in the parent's coordinates. Qt keeps children in stacking order, so
    // those listed after w are drawn above it. Returns the name of the first control met, or an
    // empty string.
    QWidget *parent = w->parentWidget();
    if (!parent)
        return QString();
    const QRect inParent = text.translated(w->pos());
    bool above = false;
    for (QObject *o : parent->children()) {
        if (o == w)
            above = true;
        auto *other = qobject_cast<QWidget *>(o);
        // isVisibleTo asks whether the control would show if its parent did, so the form need not
        // be on screen.
        if (!other || other == w || !other->isVisibleTo(parent) || other->isWindow())
            continue;
        if (qobject_cast<QLabel *>(other) && !above)
            continue;
        // Only a control's own widget counts; helper widgets inside one, or widgets without a
        // control, are skipped.
        ui::Control *control = ui::Control::fromWidget(other);
        if (!control || control->widget() != other)
            continue;
        if (other->geometry().contains(w->geometry()))
            continue;
        if (qobject_cast<QLabel *>(other) && textOf(other).trimmed().isEmpty())
            continue;
        if (other->geometry().intersects(inParent))
            return control->Name() + (control->Index() >= 0 ? QStringLiteral("(%1)").arg(control->Index()) : QString());
    }
    return QString();
}

} // namespace

// Each entry names the form, the control with its index if that is not negative, and the caption,
// followed by the sizes or by the control it meets.
QStringList captionsCutOff(ui::Form &form)
{
    QStringList cut;
    for (QWidget *w : form.window()->findChildren<QWidget *>()) {
        // The search goes through all levels, so it also reaches widgets inside a control; the
        // comparison keeps each control to one entry.
        ui::Control *control = ui::Control::fromWidget(w);
        if (!control || control->widget() != w)
            continue;
        const std::optional<Placed> placed = placedCaption(*control, w);
        if (!placed)
            continue;
        const QString name = form.Name() + QLatin1Char('.') + control->Name()
                             + (control->Index() >= 0 ? QStringLiteral("(%1)").arg(control->Index()) : QString())
                             + QStringLiteral(" \"") + textOf(w).trimmed() + QStringLiteral("\"");
        // A caption that is cut off is not also tested for neighbours, and a hidden one is tested
        // for size alone.
        if (!w->rect().contains(placed->text))
            cut << name + QStringLiteral(" needs %1x%2 px, has %3x%4")
                              .arg(placed->text.width()).arg(placed->text.height()).arg(w->width()).arg(w->height());
        else if (const QString over = w->isVisibleTo(form.window()) ? coveredBy(w, placed->text) : QString(); !over.isEmpty())
            cut << name + QStringLiteral(" meets ") + over;
    }
    return cut;
}

void savePicture(ui::Form &form, const char *name)
{
    const QString folder = qEnvironmentVariable("PELMAR_PICTURES");
    if (folder.isEmpty())
        return;
    // Pending layout and paint events are handled first, so the picture shows the form's latest
    // state.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    form.window()->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace pelmartest
