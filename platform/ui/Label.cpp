/*
 * Shows a caption in a QLabel. The design settings live in fields that createWidget applies to a
 * new widget, and the setters keep widget and field in step; the caption itself is held only by
 * the widget. Changes to the caption, AutoSize, WordWrap or the size all go through fitToCaption,
 * which does nothing unless AutoSize is on.
 */
#include "platform/ui/Label.h"

#include "platform/ui/UiConstants.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace ui {

namespace {

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignTop;
    // Unknown values fall back to left. Every case adds AlignTop because QLabel centres vertically
    // by default.
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

} // namespace

Label::Label(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *Label::createWidget(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Without PlainText, QLabel would guess the format and render a caption that looks like
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(qtAlignment(m_alignment));
    label->setWordWrap(m_wordWrap);
    label->setFrameShape(m_borderStyle ? QFrame::Panel : QFrame::NoFrame);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(m_backStyle == 1);
    return label;
}

void Label::copyDesign(const Control &other)
{
    const auto &o = static_cast<const Label &>(other);
    m_alignment = o.m_alignment;
    m_backStyle = o.m_backStyle;
    m_borderStyle = o.m_borderStyle;
    m_autoSize = o.m_autoSize;
    m_wordWrap = o.m_wordWrap;
}

void Label::release()
{
    // Puts the fields back to their initial values, so that a later createWidget starts from the
    // defaults.
    Control::release();
    m_alignment = 0;
    m_backStyle = 1;
    m_borderStyle = 0;
    m_autoSize = false;
    m_wordWrap = false;
}

QString Label::Caption() const
{
    return as<QLabel>()->text();
}

void Label::setCaption(const QString &caption)
{
    auto *label = as<QLabel>();
    // An equal caption raises no Change.
    if (label->text() == caption)
        return;
    label->setText(caption);
    fitToCaption();
    // Raised last, so a handler finds the new text and the fitted size.
    raise(Change);
}

void Label::setAutoSize(bool autoSize)
{
    widget();
    m_autoSize = autoSize;
    fitToCaption();
}

void Label::setWordWrap(bool wrap)
{
    as<QLabel>()->setWordWrap(wrap);
    m_wordWrap = wrap;
    fitToCaption();
}

void Label::setAlignment(int alignment)
{
    as<QLabel>()->setAlignment(qtAlignment(alignment));
    m_alignment = alignment;
}

void Label::setBackStyle(int style)
{
    as<QLabel>()->setAutoFillBackground(style == 1);
    m_backStyle = style;
}

void Label::setBorderStyle(int style)
{
    as<QLabel>()->setFrameShape(style ? QFrame::Panel : QFrame::NoFrame);
    m_borderStyle = style;
}

void Label::sized()
{
    // With AutoSize on, a size given from outside is replaced by the caption's; with WordWrap the
    // given width stays and only the height is worked out again.
    fitToCaption();
}

void Label::fitToCaption()
{
    if (!m_autoSize)
        return;
    auto *label = as<QLabel>();
    // Wrapped text keeps its width and grows downwards: a caption that breaks into three lines of
    // 15 pixels needs a height of about 45.
    if (m_wordWrap)
        label->resize(label->width(), label->heightForWidth(label->width()));
    else
        label->resize(label->sizeHint());
}

bool Label::filterEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == rawWidget()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A press on the label can be released outside it, which is no click. The position is
        // tested before the base class runs, so a resize during that call does not change the
        // answer.
        const bool inside = rawWidget()->rect().contains(mouse->position().toPoint());
        const bool handled = Control::filterEvent(watched, event);
        if (inside && mouse->button() == Qt::LeftButton)
            raise(Click);
        return handled;
    }
    return Control::filterEvent(watched, event);
}

void Label::copyContent(const Control &other)
{
    const auto &o = static_cast<const Label &>(other);
    // Going through setCaption also fits the copy and raises its Change when the caption differs.
    setCaption(o.Caption());
}

} // namespace ui
