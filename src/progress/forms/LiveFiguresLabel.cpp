/*
 * Polls a reader function once a second and shows its figures, with the timer running only between
 * the label's show and hide events.
 */
#include "progress/forms/LiveFiguresLabel.h"

#include "platform/forms/Fonts.h"

#include <QTimer>

namespace zobu {

LiveFiguresLabel::LiveFiguresLabel(QWidget* page, const char* name, QRect geometry, Reader read)
    : QLabel(page), read_(std::move(read)), timer_(new QTimer(this))
{
    setObjectName(name);
    setGeometry(geometry);
    setFont(SongFont(12));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 160));
    setPalette(pal);
    timer_->setInterval(kIntervalMs);
    connect(timer_, &QTimer::timeout, this, &LiveFiguresLabel::Refresh);
}

void LiveFiguresLabel::Refresh()
{
    // Without figures the text is cleared, so those of a finished practice do not linger.
    const std::optional<LiveFigures> figures = read_();
    if (figures)
        setText(LiveFiguresText(*figures));
    else
        clear();
}

void LiveFiguresLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    // The first timeout comes a full interval after the start, so the label is filled at once.
    Refresh();
    timer_->start();
}

void LiveFiguresLabel::hideEvent(QHideEvent* event)
{
    timer_->stop();
    QLabel::hideEvent(event);
}

} // namespace zobu
