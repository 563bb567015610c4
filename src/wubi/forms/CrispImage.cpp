#include "wubi/forms/CrispImage.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace zobu {

CrispImage::CrispImage(QWidget* parent, const char* name, QRect geometry, QColor fill) : QWidget(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    image_ = QImage(geometry.size(), QImage::Format_RGB32);
    image_.fill(fill);
}

void CrispImage::paintEvent(QPaintEvent*)
{
    // Whole screen pixels per picture pixel; the pixmap then maps one to one onto the
    // screen's pixels, so nothing is interpolated.
    const qreal ratio = devicePixelRatioF();
    const int factor = std::max(1, static_cast<int>(std::floor(ratio + 1e-6)));
    QPixmap pixmap = QPixmap::fromImage(factor == 1 ? image_
                                                    : image_.scaled(image_.size() * factor, Qt::IgnoreAspectRatio,
                                                                    Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    QPainter(this).drawPixmap(0, 0, pixmap);
}

} // namespace zobu
