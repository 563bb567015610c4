/*
 * Shows a grey keyboard picture tinted by the error rates of the keys and answers tooltips from
 * the same figures. The constructor loads the picture and key rectangles once; SetFigures repaints
 * a copy of the picture, which paintEvent only has to draw. Rectangles and figures are maps looked
 * up by the same key number, and either may lack a key.
 */
#include "progress/forms/KeyErrorMap.h"

#include "platform/core/ReadOnlyFile.h"
#include "practice/forms/PageSupport.h"
#include "progress/core/ErrorMaps.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace zobu {
namespace {

constexpr QSize kKeyboardSize{581, 204};
constexpr int kEnglishKeys = 48;

std::map<int, QRect> ReadKeyRects(const std::filesystem::path& installDir)
{
    std::map<int, QRect> rects;
    try {
        const ReadOnlyFile kpf(installDir / "ZOBU.KPF");
        bool failed = false;
        const auto onFailure = [&failed](std::string_view) { failed = true; };
        // The first failed read ends the loop; rectangles read before it are kept, and the failed
        // one is tested for before it is used.
        for (int n = 0; n < kEnglishKeys && !failed; ++n) {
            const KeyRect r = ReadKeyRect(kpf, n, onFailure);
            if (!failed && r.Width() > 0 && r.Height() > 0)
                rects[n] = QRect(r.Left, r.Top, r.Width(), r.Height());
        }
    } catch (const std::exception&) {
        // No rectangles: the picture is shown untinted.
    }
    return rects;
}

} // namespace

KeyErrorMap::KeyErrorMap(QWidget* parent, const std::filesystem::path& installDir)
    : QWidget(parent),
      // In grey, so that only the tints of the error rates carry colour.
      keyboard_(LoadInstallPicture(installDir, "EnglishKeyboard.bmp", kKeyboardSize)
                    .convertToFormat(QImage::Format_Grayscale8)
                    .convertToFormat(QImage::Format_RGB32)),
      shown_(keyboard_),
      rects_(ReadKeyRects(installDir))
{
    setObjectName("KeyMap");
    // The widget is exactly as large as the picture, so mouse positions and key rectangles share
    // coordinates without scaling.
    setFixedSize(keyboard_.size());
    setMouseTracking(true);
}

void KeyErrorMap::SetFigures(const std::vector<KeyFigure>& figures)
{
    figures_ = FiguresByKey(figures);
    // Start again from the untinted picture: multiplying onto the last result would darken the
    // keys with every call.
    shown_ = keyboard_;
    QPainter p(&shown_);
    // Multiplied in, so the captions of the keys stay dark on the colour.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const auto& [key, figure] : figures_) {
        const QRect r = KeyArea(key);
        // One pixel on each side stays free, so a key of 40 by 40 gets a tint of 38 by 38.
        if (!r.isEmpty() && figure.typed > 0)
            p.fillRect(r.adjusted(1, 1, -1, -1), ErrorColour(figure.ErrorRate()));
    }
    p.end();
    update();
}

QRect KeyErrorMap::KeyArea(int key) const
{
    const auto it = rects_.find(key);
    // Clipped to the picture; an unknown key gives an empty rectangle, which SetFigures skips.
    return it == rects_.end() ? QRect() : it->second.intersected(keyboard_.rect());
}

QString KeyErrorMap::KeyText(QPoint at) const
{
    for (const auto& [key, r] : rects_) {
        if (!r.contains(at))
            continue;
        const auto it = figures_.find(key);
        // A key under the pointer always gives a text, even without figures; the empty string is
        // kept for points outside the keys.
        if (it == figures_.end() || it->second.typed == 0)
            return QString::fromUtf8("还没有练过这个键");
        const KeyFigure& f = it->second;
        return QString::fromUtf8("键 %1\n录入 %2 次，错 %3 次\n错误率 %4%\n平均 %5 毫秒")
            .arg(f.key == ' ' ? QString::fromUtf8("空格") : QString(QChar(f.key)))
            .arg(f.typed)
            .arg(f.wrong)
            .arg(f.ErrorRate() * 100, 0, 'f', 1)
            .arg(f.meanMs, 0, 'f', 0);
    }
    return {};
}

void KeyErrorMap::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, shown_);
}

bool KeyErrorMap::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = KeyText(help->pos());
        // Moving off a key must take away the tip still showing for it.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace zobu
