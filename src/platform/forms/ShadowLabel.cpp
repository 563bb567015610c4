#include "platform/forms/ShadowLabel.h"

#include <QPainter>

namespace zobu {
namespace {

// A label that draws a one-line caption from its pair's shared layout: a tick of a
// countdown shapes the text once, not once per label and paint.
class CaptionLabel : public QLabel {
public:
    CaptionLabel(QWidget* parent, const ShadowLabel& pair) : QLabel(parent), pair_(pair) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QStaticText& caption = pair_.Caption();
        if (caption.text().isEmpty()) {
            QLabel::paintEvent(event);
            return;
        }
        // Where QLabel puts a line: at the left, centred in the height by the font's line height.
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawStaticText(QPointF(0, (height() - fontMetrics().height()) / 2.0), caption);
    }

private:
    const ShadowLabel& pair_;
};

void SetColour(QLabel* l, const QColor& colour)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
}

QLabel* MakeLabel(ShadowLabel* parent, const QString& name, const QFont& font, const QColor& colour)
{
    auto* l = new CaptionLabel(parent, *parent);
    l->setObjectName(name);
    l->setFont(font);
    SetColour(l, colour);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

ShadowLabel::ShadowLabel(QWidget* parent, const QString& frontName, const QString& shadowName, const QString& text,
                         const QFont& font, const QColor& front, const QColor& shadow, QPoint at, int dx, int dy)
    : QWidget(parent), dx_(dx), dy_(dy)
{
    setAttribute(Qt::WA_TranslucentBackground);
    shadow_ = MakeLabel(this, shadowName, font, shadow);
    front_ = MakeLabel(this, frontName, font, front);
    move(at.x() + std::min(0, dx), at.y() + std::min(0, dy));
    setText(text);
}

void ShadowLabel::setText(const QString& text)
{
    if (text == front_->text() && !text.isEmpty())
        return;
    const QString old = front_->text();
    const qreal oldWidth = caption_.text().isEmpty() ? -1 : caption_.size().width();
    caption_ = QStaticText();
    if (!text.isEmpty() && !text.contains(u'\n')) {
        caption_.setText(text);
        caption_.setTextFormat(Qt::PlainText);
        caption_.prepare(QTransform(), front_->font());
    }
    // A caption of one line that keeps its width (a countdown's next second) keeps its
    // place and size: only the labels repaint, nothing is laid out again.
    if (caption_.text().isEmpty() || caption_.size().width() != oldWidth) {
        shadow_->setText(text);
        front_->setText(text);
        Fit();
        return;
    }
    // Only the characters that differ are drawn again: a countdown's tick repaints its
    // last digit or two, not the whole caption and the background under it.
    qsizetype head = 0, tail = 0;
    while (head < text.size() && head < old.size() && text[head] == old[head])
        ++head;
    while (tail < text.size() - head && tail < old.size() - head && text[text.size() - 1 - tail] == old[old.size() - 1 - tail])
        ++tail;
    // Advances of single characters need no shaping; a glyph may reach a little past
    // its advance (antialiasing, overhang, kerning).
    const QFontMetricsF metrics(front_->font());
    auto advance = [&](QStringView part) {
        qreal sum = 0;
        for (QChar c : part)
            sum += metrics.horizontalAdvance(c);
        return sum;
    };
    constexpr int kSpill = 2;
    const int left = int(advance(QStringView(old).left(head))) - kSpill;
    const int right = front_->width() - int(advance(QStringView(old).right(tail))) + kSpill;
    for (QLabel* l : {shadow_, front_}) {
        // The label would repaint whole; its updates are held while the text changes.
        l->setAttribute(Qt::WA_UpdatesDisabled, true);
        l->setText(text);
        l->setAttribute(Qt::WA_UpdatesDisabled, false);
    }
    // One update of this widget covers the changed strip of both labels.
    const QRect changed(left, 0, right - left, front_->height());
    update(changed.translated(front_->pos()).united(changed.translated(shadow_->pos())));
}

void ShadowLabel::setColours(const QColor& front, const QColor& shadow)
{
    SetColour(front_, front);
    SetColour(shadow_, shadow);
}

void ShadowLabel::setBold(bool bold)
{
    for (QLabel* l : {shadow_, front_}) {
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
    }
    if (!caption_.text().isEmpty())
        caption_.prepare(QTransform(), front_->font());
    Fit();
}

void ShadowLabel::Fit()
{
    // Both labels hold the same text in the same font: one layout sizes both. Their
    // size is fixed, so that a new text of the same width asks nothing of the parent.
    const QSize size = front_->sizeHint();
    front_->setFixedSize(size);
    shadow_->setFixedSize(size);
    const int fx = std::max(0, -dx_), fy = std::max(0, -dy_);
    front_->move(fx, fy);
    shadow_->move(fx + dx_, fy + dy_);
    resize(front_->width() + std::abs(dx_), front_->height() + std::abs(dy_));
}

} // namespace zobu
