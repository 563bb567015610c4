/*
 * Draws the roots of the glyph font as small cells on a picture of the keyboard, tinted by error
 * rate, with a list of them beside it. The constructor loads the key rectangles, the font and the
 * number of roots per key; SetFigures joins these counts with the learner's figures into rows_,
 * and Draw paints rows_ into picture_ and notes each cell's place in cells_. Tooltips go the other
 * way: eventFilter hands the mouse position to RootText, which looks for the cell around it.
 * Without a usable font rows_ stays empty, so the keys are drawn bare and the list holds a
 * message.
 */
#include "progress/forms/RootErrorMap.h"

#include "platform/core/ReadOnlyFile.h"
#include "platform/forms/DevicePicture.h"
#include "platform/forms/Fonts.h"
#include "practice/core/KeyRect.h"
#include "wubi/core/GlyphDraw.h"
#include "wubi/core/GlyphFont.h"
#include "wubi/core/RootDrill.h"

#include <algorithm>

#include <QBuffer>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

namespace zobu {
namespace {

// The root keyboard of the key rectangles, drawn a fifth larger so that a key
// holds its twelve root cells; at least the size of the root keyboard picture so drawn.
constexpr double kScale = 1.2;
// The least size of the picture; Draw enlarges it when a scaled key reaches further.
constexpr QSize kBoard{725, 237};
// Cells fill a key row by row below its letter. Slot 6 is column 2 of row 1, so it lies 1 + 2 * 17
// = 35 right of and 15 + 1 * 18 = 33 below the key's corner.
constexpr int kCellStepX = 17;
constexpr int kCellStepY = 18;
constexpr int kCellsPerRow = 4;
constexpr int kCellsTop = 15;

std::map<char, QRect> ReadRootKeyRects(const std::filesystem::path& installDir)
{
    std::map<char, QRect> rects;
    try {
        const ReadOnlyFile kpf(installDir / "ZOBU.KPF");
        // The rectangle ids follow the alphabet from kFirstRootKey, so C is kFirstRootKey + 2. A
        // to Y are 25 letters, as many as rootCounts_ has entries.
        for (char letter = 'A'; letter <= 'Y'; ++letter) {
            bool failed = false;
            const KeyRect r = ReadKeyRect(kpf, kFirstRootKey + (letter - 'A'), [&failed](std::string_view) { failed = true; });
            // A key whose rectangle fails to read or is empty gets no entry, and Draw then passes
            // over its roots.
            if (!failed && r.Width() > 0 && r.Height() > 0)
                rects[letter] = QRect(int(r.Left * kScale), int(r.Top * kScale), int(r.Width() * kScale),
                                      int(r.Height() * kScale));
        }
    } catch (const std::exception&) {
        // No rectangles: the list alone shows the figures.
    }
    return rects;
}

// The root by its place: its key and its number there, as the root drill counts them.
QString RootName(const RootRow& row)
{
    return QString::fromUtf8("%1 键第 %2 个字根").arg(row.letter).arg(row.slot + 1);
}

QString RootFiguresText(const RootRow& row)
{
    const RootFigure& f = row.figure;
    // A root without presses gets words instead of figures, so "0%" is not shown for something
    // never tried.
    if (f.Total() == 0)
        return QString::fromUtf8("%1：还没有练过").arg(RootName(row));
    return QString::fromUtf8("%1  错 %2/共 %3  %4%")
        .arg(RootName(row))
        .arg(f.wrong)
        .arg(f.Total())
        .arg(f.ErrorRate() * 100, 0, 'f', 0);
}

// The glyph as a picture inside rich text.
QString ImageTag(const QImage& image, int side)
{
    // The PNG is made in memory and put into the tag as base64, so the tooltip needs no image
    // file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%2\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(side);
}

} // namespace

RootErrorMap::RootErrorMap(QWidget* parent, const std::filesystem::path& installDir)
    : QWidget(parent), keyRects_(ReadRootKeyRects(installDir))
{
    setObjectName("RootMap");
    try {
        // From here on font_ is set only if the file opened and RootFontUsable accepts it; the
        // other methods test font_ alone and rely on this.
        font_.emplace(installDir / "ZOBU.ZGF");
    } catch (const std::exception&) {
        // An unreadable font is told in the list.
    }
    if (font_ && RootFontUsable(*font_)) {
        const auto table = ReadGlyphKeyTable(*font_);
        for (std::size_t k = 0; k < rootCounts_.size(); ++k)
            rootCounts_[k] = (*table)[k].rootCount;
    } else {
        font_.reset();
    }
    Keys = new QLabel(this);
    Keys->setObjectName("RootKeys");
    Keys->setMouseTracking(true);
    Keys->installEventFilter(this);
    RootList = new QListWidget(this);
    RootList->setObjectName("RootList");
    RootList->setIconSize(QSize(kGlyphCell, kGlyphCell));
    RootList->setFont(SongFont(12));
    RootList->setFixedWidth(215);
    // Must come after Keys and RootList exist, since it fills both, and before the scroll area is
    // set up, since Draw gives Keys the fixed height that the limits below are computed from.
    SetFigures({});
    auto* legend = new QLabel(QString::fromUtf8("字根格子的颜色表示错误率：绿色很少出错，黄色时有出错，红色常常出错；"
                                                "没有颜色的字根还没有练过。鼠标停在字根上可看详细数字。"));
    legend->setWordWrap(true);
    auto* board = new QScrollArea;
    board->setWidget(Keys);
    board->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    board->setFrameShape(QFrame::NoFrame);
    // A picture 237 high gives a least height of 160, with scrolling, and a greatest of 257.
    board->setMinimumHeight(std::min(Keys->height(), 160));
    board->setMaximumHeight(Keys->height() + 20);
    auto* left = new QVBoxLayout;
    left->addWidget(board);
    left->addWidget(legend);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 1);
    layout->addWidget(RootList);
}

QImage RootErrorMap::Glyph(const std::string& rootCode, QColor face, qreal ratio) const
{
    // The buffer has room for a glyph of two layers; the size returned by ReadGlyph says how much
    // of it to draw. Without a font one zeroed layer is passed on.
    std::array<std::uint8_t, kTwoLayerBytes> buffer{};
    const int size = font_ ? ReadGlyph(*font_, rootCode, buffer) : kLayerBytes;
    return GlyphCellImage(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(size)),
                          {Qt::black, false, Qt::gray, face}, ratio);
}

void RootErrorMap::SetFigures(const std::vector<RootFigure>& figures)
{
    // Set before Draw, which paints from rows_.
    rows_ = font_ ? RootRows(rootCounts_, figures) : std::vector<RootRow>{};
    Draw();
    RootList->clear();
    if (!font_) {
        RootList->addItem(QString::fromUtf8(kDamagedRootFont));
        return;
    }
    for (const RootRow& row : WorstFirst(rows_)) {
        auto* item = new QListWidgetItem(RootFiguresText(row), RootList);
        // List icons are tinted like the cells on the keyboard, so a root can be matched by colour
        // as well as by shape.
        const QImage glyph = Glyph(row.rootCode, ErrorColour(row.figure.ErrorRate()), devicePixelRatioF());
        item->setIcon(QIcon(QPixmap::fromImage(glyph)));
        // Keeps the root's code with the item, whose text names only key and number.
        item->setData(Qt::UserRole, QString::fromStdString(row.rootCode));
    }
    if (RootList->count() == 0)
        RootList->addItem(QString::fromUtf8("还没有字根的练习记录"));
}

void RootErrorMap::Draw()
{
    // Grows from the least size to take in each key with 2 pixels to spare at the right and
    // bottom.
    QRect board(QPoint(0, 0), kBoard);
    for (const auto& [letter, r] : keyRects_)
        board = board.united(r.adjusted(0, 0, 2, 2));
    // Drawn at the screen's resolution, glyphs included, so nothing is enlarged on the way.
    picture_ = DeviceImage(board.size(), devicePixelRatioF());
    picture_.fill(QColor(208, 207, 192));
    // Forgets the cells of the last drawing, so CellOf cannot answer for a root no longer drawn.
    cells_.clear();
    QPainter p(&picture_);
    p.setFont(SongFont(13, true));
    for (const auto& [letter, r] : keyRects_) {
        p.fillRect(r, kButtonFace);
        p.setPen(QColor(120, 120, 120));
        // A one-pixel outline reaches one pixel past the rectangle's width and height; shrinking
        // it by one keeps the border inside the key.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(QColor(160, 0, 0));
        p.drawText(r.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString(QChar(letter)));
    }
    for (const RootRow& row : rows_) {
        const auto key = keyRects_.find(row.letter);
        // A root on a key without a rectangle gets no cell and no tooltip, but can still appear in
        // the list.
        if (key == keyRects_.end())
            continue;
        const QPoint at = key->second.topLeft() + QPoint(1 + row.slot % kCellsPerRow * kCellStepX,
                                                          kCellsTop + row.slot / kCellsPerRow * kCellStepY);
        // An unpractised root takes the plain key face, so it does not look like one practised
        // without mistakes.
        const QColor face = row.figure.Total() ? ErrorColour(row.figure.ErrorRate()) : kButtonFace;
        p.drawImage(at, Glyph(row.rootCode, face, devicePixelRatioF()));
        cells_[row.rootCode] = QRect(at, QSize(kGlyphCell, kGlyphCell));
    }
    p.end();
    Keys->setPixmap(QPixmap::fromImage(picture_));
    // The label is exactly the picture's logical size, so mouse positions on it can be compared
    // with cells_ directly.
    Keys->setFixedSize(board.size());
}

QRect RootErrorMap::CellOf(const std::string& rootCode) const
{
    const auto it = cells_.find(rootCode);
    return it == cells_.end() ? QRect() : it->second;
}

QString RootErrorMap::RootText(QPoint pos) const
{
    // A root that was not drawn has an empty rectangle, which contains no point, so it is never
    // matched.
    for (const RootRow& row : rows_)
        if (CellOf(row.rootCode).contains(pos)) {
            // The glyph twice its size beside the words: the root itself, not only its key.
            const QImage glyph = Glyph(row.rootCode, kButtonFace, 2 * devicePixelRatioF());
            // Both parts go in with a single arg call, so the percent sign in the figures cannot
            // be taken for a place marker.
            return QStringLiteral("<table><tr><td>%1</td><td valign=\"middle\">%2</td></tr></table>")
                .arg(ImageTag(glyph, 2 * kGlyphCell), RootFiguresText(row).toHtmlEscaped());
        }
    return {};
}

bool RootErrorMap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Keys && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const QString text = RootText(help->pos()); !text.isEmpty())
            QToolTip::showText(help->globalPos(), text, Keys);
        else
            QToolTip::hideText();
        // The event ends here even off the roots, so the label does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zobu
