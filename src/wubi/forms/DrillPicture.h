#pragma once
// A picture the root drill draws into pixel by pixel. On a screen with more than one
// device pixel per pixel it is enlarged by whole device pixels, never smoothed, so the
// glyphs stay sharp.
#include <QImage>
#include <QWidget>

namespace zobu {

class DrillPicture : public QWidget {
    Q_OBJECT
public:
    DrillPicture(QWidget* parent, const char* name, QRect geometry);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace zobu
