#pragma once
// An image control that shows its picture pixel for pixel: on a screen with a device
// pixel ratio above 1 every picture pixel becomes a square of whole screen pixels,
// never a smoothed one.
#include <QImage>
#include <QWidget>

namespace zobu {

class CrispImage : public QWidget {
    Q_OBJECT
public:
    // A picture of geometry's size, filled with fill.
    CrispImage(QWidget* parent, const char* name, QRect geometry, QColor fill);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace zobu
