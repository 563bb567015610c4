#include "platform/forms/ShadowLabel.h"

namespace zobu {
namespace {

void SetColour(QLabel* l, const QColor& colour)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QFont& font, const QColor& colour)
{
    auto* l = new QLabel(parent);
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
    // A caption of one line that keeps its width (a countdown's next second) keeps its
    // place and size: only the labels repaint, nothing is laid out again.
    const QFontMetrics metrics = front_->fontMetrics();
    const bool sameWidth = !text.contains(u'\n') && !front_->text().contains(u'\n') && !front_->text().isEmpty()
        && metrics.horizontalAdvance(text) == metrics.horizontalAdvance(front_->text());
    if (!sameWidth) {
        shadow_->setText(text);
        front_->setText(text);
        Fit();
        return;
    }
    // Only the characters that differ are drawn again: a countdown's tick repaints its
    // last digit or two, not the whole caption and the background under it.
    const QString old = front_->text();
    qsizetype head = 0, tail = 0;
    while (head < text.size() && head < old.size() && text[head] == old[head])
        ++head;
    while (tail < text.size() - head && tail < old.size() - head && text[text.size() - 1 - tail] == old[old.size() - 1 - tail])
        ++tail;
    // A glyph may reach a little past its advance (antialiasing, overhang).
    constexpr int kSpill = 2;
    const int left = metrics.horizontalAdvance(old.left(head)) - kSpill;
    const int right = front_->width() - metrics.horizontalAdvance(old.right(tail)) + kSpill;
    const QRect changed(left, 0, right - left, front_->height());
    for (QLabel* l : {shadow_, front_}) {
        // The label would repaint whole; its updates are held while the text changes.
        l->setAttribute(Qt::WA_UpdatesDisabled, true);
        l->setText(text);
        l->setAttribute(Qt::WA_UpdatesDisabled, false);
        l->update(changed);
    }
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
