#include "platform/forms/DevicePicture.h"

#include <QPainter>

#include <cmath>

namespace zobu {

QImage DeviceImage(QSize size, qreal ratio, QImage::Format format)
{
    QImage image(static_cast<int>(std::lround(size.width() * ratio)),
                 static_cast<int>(std::lround(size.height() * ratio)), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

DevicePicture::DevicePicture(QWidget* parent, const char* name, QRect geometry, QColor fill) : QWidget(parent)
{
    setObjectName(name);
    // The image covers the whole picture: nothing under it is painted when it repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Place(geometry, fill);
}

void DevicePicture::Place(QRect geometry, QColor fill)
{
    setGeometry(geometry);
    image_ = QImage();
    fill_ = fill;
    update();
}

QImage& DevicePicture::Made() const
{
    if (image_.isNull() && !size().isEmpty()) {
        image_ = DeviceImage(size(), devicePixelRatioF());
        image_.fill(fill_);
    }
    return image_;
}

void DevicePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), fill_);
        return;
    }
    // Shown on a screen of another ratio than it was made for, the picture is scaled
    // smoothly rather than pixel by pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, image_.devicePixelRatio() != devicePixelRatioF());
    painter.drawImage(QRectF(rect()), image_);
}

} // namespace zobu
