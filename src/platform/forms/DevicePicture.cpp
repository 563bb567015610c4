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
    image_ = DeviceImage(geometry.size(), devicePixelRatioF());
    image_.fill(fill);
    update();
}

void DevicePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Shown on a screen of another ratio than it was made for, the picture is scaled
    // smoothly rather than pixel by pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, image_.devicePixelRatio() != devicePixelRatioF());
    painter.drawImage(QRectF(rect()), image_);
}

} // namespace zobu
