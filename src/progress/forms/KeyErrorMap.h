#pragma once
// The key map: the English keyboard picture with each key tinted by its error rate,
// and the key's figures in a tooltip.
#include "progress/core/ProgressRecord.h"
#include "practice/core/KeyRect.h"

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <map>

namespace zobu {

class KeyErrorMap : public QWidget {
    Q_OBJECT
public:
    // The picture and key rectangles of the installation; a missing picture leaves
    // plain keys, missing rectangles leave the picture untinted.
    KeyErrorMap(QWidget* parent, const std::filesystem::path& installDir);

    void SetFigures(const std::vector<KeyFigure>& figures);
    // The picture as shown, and the figures and rectangle of the key under a point.
    const QImage& Picture() const { return shown_; }
    QRect KeyArea(int key) const;
    QString KeyText(QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QImage keyboard_;
    QImage shown_;
    std::map<int, QRect> rects_;
    std::map<int, KeyFigure> figures_;
};

} // namespace zobu
