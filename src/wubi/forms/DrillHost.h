#pragma once
// What a root drill needs from the window beyond a practice page's needs: its
// sounds, the learner's record of its answers, and the way back when its page
// cannot be set up.
#include "practice/forms/PracticeHost.h"

namespace zobu {

class PracticeRecording;

class DrillHost : public PracticeHost {
public:
    // The key sound of an answer, and the error sound of a wrong one (each when on).
    virtual void DrillKeySound() = 0;
    virtual void DrillErrorSound() = 0;
    // A drill page is up: both sound toggles on, the error sound ready, the music
    // playing when the settings ask for it.
    virtual void StartDrillSounds() = 0;
    // Back to idle after a drill whose page could not be set up.
    virtual void AbandonLesson() = 0;
    virtual PracticeRecording& Recorder() = 0;
};

} // namespace zobu
