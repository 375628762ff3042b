/*
 * Shows a picture file in a QLabel, remembering its path and the Stretch flag. Loading a file and
 * changing Stretch both end in showPicture, which fits the control to the picture, while Stretch
 * keeps the control's size and scales the picture instead. A copy takes the flag through
 * copyDesign and the picture through copyContent, which reads the file again.
 */
#include "platform/ui/Image.h"

#include "platform/basic/RuntimeError.h"

#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>

namespace ui {

Image::Image(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *Image::createWidget(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setScaledContents(m_stretch);
    return label;
}

void Image::copyDesign(const Control &other)
{
    const auto &o = static_cast<const Image &>(other);
    m_stretch = o.m_stretch;
}

void Image::release()
{
    Control::release();
    m_picture.clear();
    m_stretch = false;
}

void Image::setPicture(const QString &path)
{
    auto *label = as<QLabel>();
    if (path.isEmpty()) {
        label->setPixmap(QPixmap());
        m_picture.clear();
        return;
    }
    // The file is read before anything changes, so a failed read throws with the old picture and
    // path still in place.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw vb::RuntimeError(vb::ErrFileNotFound, vb::RuntimeError::standardDescription(vb::ErrFileNotFound));
    label->setPixmap(QPixmap::fromImage(image));
    m_picture = path;
    showPicture();
}

void Image::setStretch(bool stretch)
{
    as<QLabel>()->setScaledContents(stretch);
    m_stretch = stretch;
    showPicture();
}

void Image::showPicture()
{
    // Without Stretch the control takes the picture's size.
    auto *label = as<QLabel>();
    // An empty pixmap has no size to take, so clearing the picture leaves the control as large as
    // it was.
    if (!m_stretch && !label->pixmap().isNull())
        label->resize(label->pixmap().size());
}

bool Image::filterEvent(QObject *watched, QEvent *event)
{
    const bool handled = Control::filterEvent(watched, event);
    // The type is tested first because the cast to QMouseEvent is valid only for a mouse event.
    if (event->type() == QEvent::MouseButtonRelease && watched == rawWidget()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        raise(Click);
    return handled;
}

void Image::copyContent(const Control &other)
{
    const auto &o = static_cast<const Image &>(other);
    if (!o.m_picture.isEmpty())
        setPicture(o.m_picture);
}

} // namespace ui
