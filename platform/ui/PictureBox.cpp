/*
 * Shows an image file in a QLabel and remembers its path, from which a copied control loads the
 * picture again. Design values are kept in members, because createWidget reads the border before
 * there is a label to ask. Changes of picture or of AutoSize end in showPicture, which fits the
 * label to the pixmap.
 */
#include "platform/ui/PictureBox.h"

#include "platform/basic/RuntimeError.h"

#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>

namespace ui {

namespace {

QPixmap readPicture(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    // A missing file and one that cannot be decoded both give a null image, so both end in the
    // same error.
    if (image.isNull())
        throw vb::RuntimeError(vb::ErrFileNotFound, vb::RuntimeError::standardDescription(vb::ErrFileNotFound));
    return QPixmap::fromImage(image);
}

} // namespace

PictureBox::PictureBox(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *PictureBox::createWidget(QWidget *parent)
{
    // A label draws the picture at the top left, as the picture box does; controls may sit on it.
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFrameShape(m_borderStyle ? QFrame::Panel : QFrame::NoFrame);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    return label;
}

void PictureBox::copyDesign(const Control &other)
{
    const auto &o = static_cast<const PictureBox &>(other);
    m_align = o.m_align;
    m_borderStyle = o.m_borderStyle;
    m_autoSize = o.m_autoSize;
}

void PictureBox::release()
{
    Control::release();
    m_picture.clear();
    // The same defaults as the member initialisers in the class.
    m_align = 0;
    m_borderStyle = 1;
    m_autoSize = false;
}

void PictureBox::setPicture(const QString &path)
{
    auto *label = as<QLabel>();
    if (path.isEmpty()) {
        label->setPixmap(QPixmap());
        m_picture.clear();
        return;
    }
    // The file is read before anything changes, so when readPicture throws, the old picture and
    // its path stay.
    label->setPixmap(readPicture(path));
    m_picture = path;
    showPicture();
}

void PictureBox::setAutoSize(bool autoSize)
{
    widget();
    m_autoSize = autoSize;
    showPicture();
}

void PictureBox::setBorderStyle(int style)
{
    as<QLabel>()->setFrameShape(style ? QFrame::Panel : QFrame::NoFrame);
    m_borderStyle = style;
}

void PictureBox::showPicture()
{
    auto *label = as<QLabel>();
    // The frame takes its width on both sides: a 100 by 50 picture with a frame width of 1 makes
    // the label 102 by 52. Without a picture the size is left alone.
    if (m_autoSize && !label->pixmap().isNull())
        label->resize(label->pixmap().size() + QSize(2 * label->frameWidth(), 2 * label->frameWidth()));
}

bool PictureBox::filterEvent(QObject *watched, QEvent *event)
{
    const bool handled = Control::filterEvent(watched, event);
    // The base filter runs first and its answer is returned unchanged; Click is raised whatever
    // that answer is. The comparison with rawWidget() leaves out events of other watched objects.
    if (event->type() == QEvent::MouseButtonRelease && watched == rawWidget()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        raise(Click);
    return handled;
}

void PictureBox::copyContent(const Control &other)
{
    const auto &o = static_cast<const PictureBox &>(other);
    // An empty path is skipped, since a box without a picture has nothing to load.
    if (!o.m_picture.isEmpty())
        setPicture(o.m_picture);
}

} // namespace ui
