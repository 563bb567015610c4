#pragma once
// A picture the program draws into, held at the screen's device resolution: its image
// has the widget's size times the device pixel ratio, with that ratio set, so whatever
// is drawn in the widget's coordinates lands on whole screen pixels and is shown one to
// one, never enlarged afterwards.
#include <QImage>
#include <QWidget>

namespace zobu {

class DevicePicture : public QWidget {
    Q_OBJECT
public:
    // A picture of geometry's size, filled with fill, at the device pixel ratio of the
    // screen the widget will show on.
    DevicePicture(QWidget* parent, const char* name, QRect geometry, QColor fill);

    // Moves the picture to geometry with a new image of its size, filled with fill.
    void Place(QRect geometry, QColor fill);

    // The image is made on its first use: a picture nobody draws into (a drill never
    // opened) holds no pixels and shows its fill colour.
    QImage& Image() { return Made(); }
    const QImage& Image() const { return Made(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage& Made() const;

    mutable QImage image_;
    QColor fill_;
};

// An image of a logical size for a device pixel ratio: size × ratio pixels, ratio set.
QImage DeviceImage(QSize size, qreal ratio, QImage::Format format = QImage::Format_RGB32);

} // namespace zobu
