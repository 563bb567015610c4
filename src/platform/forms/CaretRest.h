#pragma once
// The caret of the edits blinks while the learner works and holds still after a
// while without keys or clicks, as desktop toolkits do so that an idle window
// costs no repaints. The next key, input-method text or click makes it blink again.
#include <QElapsedTimer>
#include <QObject>

#include <chrono>

class QTimer;

namespace zobu {

class CaretRest : public QObject {
public:
    static constexpr std::chrono::milliseconds kIdle{10000};

    // Watches every event of the application; blinking rests after idle.
    explicit CaretRest(std::chrono::milliseconds idle = kIdle, QObject* parent = nullptr);
    // Gives the desktop's blink back.
    ~CaretRest() override;

    bool Resting() const { return restedFlashTime_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check();
    void Wake();

    std::chrono::milliseconds idle_;
    QTimer* timer_;
    QElapsedTimer sinceActivity_;
    int restedFlashTime_ = 0; // while resting: the blink period to give back
};

} // namespace zobu
