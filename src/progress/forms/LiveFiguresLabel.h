#pragma once
// The current speed and accuracy on a practice page, read every second while the
// label shows, in step with the countdown so that both repaint in one wake-up.
#include "progress/core/LiveFigures.h"

#include <QLabel>

#include <functional>
#include <optional>

class QTimer;

namespace zobu {

class LiveFiguresLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;
    // Gives the figures now; nothing when no practice runs.
    using Reader = std::function<std::optional<LiveFigures>()>;

    LiveFiguresLabel(QWidget* page, const char* name, QRect geometry, Reader read);

    // Reads the figures now (the timer calls it).
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Reader read_;
    QTimer* timer_;
};

} // namespace zobu
