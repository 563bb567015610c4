/*
 * Keeps an RGB32 picture as large as the widget, in the button face colour until something is
 * drawn into it, and paints it without smoothing.
 */
#include "wubi/forms/DrillPicture.h"

#include "practice/core/MarkLine.h"

#include <QPainter>

#include <cmath>

namespace zobu {

DrillPicture::DrillPicture(QWidget* parent, const char* name, QRect geometry) : QWidget(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    image_ = QImage(geometry.size(), QImage::Format_RGB32);
    image_.fill(ButtonFaceColour());
}

void DrillPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int scale = std::max(1, static_cast<int>(std::floor(devicePixelRatioF())));
    if (scale == 1) {
        painter.drawImage(0, 0, image_);
        return;
    }
    // At a ratio of 2.5 each picture pixel becomes 2 x 2; setting the ratio 2 on the copy keeps
    // its size in widget units unchanged.
    QImage large = image_.scaled(image_.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    large.setDevicePixelRatio(scale);
    painter.drawImage(0, 0, large);
}

} // namespace zobu
