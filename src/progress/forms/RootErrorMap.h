#pragma once
// The root map: the 200 roots of the glyph font on the root keyboard, each cell
// tinted by the root's error rate (roots never seen stay plain), and beside it the
// roots seen, worst first.
#include "platform/core/ReadOnlyFile.h"
#include "progress/core/ErrorMaps.h"

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;

namespace zobu {

class RootErrorMap : public QWidget {
    Q_OBJECT
public:
    RootErrorMap(QWidget* parent, const std::filesystem::path& installDir);

    void SetFigures(const std::vector<RootFigure>& figures);

    // The keyboard as drawn, and where the cell of a root lies on it (empty for a
    // code that names no root of the font).
    const QImage& Picture() const { return picture_; }
    QRect CellOf(const std::string& rootCode) const;
    // The tooltip over a point of the keyboard: the root under it, with its picture, its
    // key and number, and its figures; empty off every root.
    QString RootText(QPoint pos) const;

    QLabel* Keys = nullptr;
    QListWidget* RootList = nullptr;

private:
    QImage Glyph(const std::string& rootCode, QColor face, qreal ratio) const;
    void Draw();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::optional<ReadOnlyFile> font_; // only a font that can feed the map
    std::array<int, 25> rootCounts_{};
    std::map<char, QRect> keyRects_;
    std::vector<RootRow> rows_;
    std::map<std::string, QRect> cells_;
    QImage picture_;
};

} // namespace zobu
