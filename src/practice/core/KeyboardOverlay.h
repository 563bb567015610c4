#pragma once
// Overlays that mark a key on a keyboard picture: the hint shows the key (and its Shift
// key) inverted, the root drills show a key with a red frame. An overlay is what the
// form shows over the picture: its place inside the panel that holds the picture, its
// image and whether it is visible. The picture sits 2 pixels inside that panel.
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/KeyRect.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
#include <string_view>

namespace zobu {

inline constexpr int kPictureInset = 2;
inline constexpr int kFrameRings = 5;
// Background colour of the root keyboard picture; shown transparent in a framed key.
inline const QColor kRootPictureBackground{208, 207, 192};

struct KeyOverlay {
    QRect geometry;  // in the coordinates of the panel holding the picture
    QImage image;    // geometry.size(); null when empty
    bool visible = false;
};

// Shows the key of the first character of text (and its Shift key) inverted. A text
// without a key leaves both overlays as they are; a character without Shift hides the
// Shift overlay. The key overlay keeps its visibility.
void HighlightKey(const ReadOnlyFile& kpf, const QImage& picture, KeyOverlay& keyOverlay,
                  KeyOverlay& shiftOverlay, std::string_view text, const KeyRectFailure& onFailure);

// Shows the key of an upper-case letter A..Y of the root keyboard picture as a plain copy
// (background transparent) with a red frame of five rings; afterRing runs after each ring
// so the caller can let events run. A key without a rectangle shows nothing.
void FrameKey(const ReadOnlyFile& kpf, const QImage& picture, KeyOverlay& frame, std::string_view letter,
              const KeyRectFailure& onFailure, const std::function<void()>& afterRing);

} // namespace zobu
