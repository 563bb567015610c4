#pragma once
// A caption drawn twice, one pixel apart, in two colours: a coloured label over
// its shadow. Both labels keep their own object names, and writing the caption
// writes both.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QStaticText>
#include <QWidget>

namespace zobu {

class ShadowLabel : public QWidget {
    Q_OBJECT
public:
    // front is drawn at (x, y) of the parent, shadow at (x + dx, y + dy).
    ShadowLabel(QWidget* parent, const QString& frontName, const QString& shadowName, const QString& text,
                const QFont& font, const QColor& front, const QColor& shadow, QPoint at, int dx = 1, int dy = 1);

    void setText(const QString& text);
    void setColours(const QColor& front, const QColor& shadow);
    void setBold(bool bold);
    QString text() const { return front_->text(); }
    QLabel* front() const { return front_; }
    QLabel* shadow() const { return shadow_; }

    // The caption of one line as laid out once for both labels to draw; empty for a
    // caption of several lines, which the labels draw themselves.
    const QStaticText& Caption() const { return caption_; }

private:
    void Fit();
    QLabel* shadow_;
    QLabel* front_;
    QStaticText caption_;
    int dx_, dy_;
};

} // namespace zobu
