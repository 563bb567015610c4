/*
 * Checks that settings created after UseBackgroundSynthSettings already carry the program's
 * polyphony, load samples on demand and have reverb and chorus off.
 */
#include "platform/core/SynthSettings.h"

#include <gtest/gtest.h>

#include <fluidsynth.h>

using namespace zobu;

namespace {

int Setting(fluid_settings_t* settings, const char* name)
{
    // If the setting cannot be read, -1 remains and matches none of the expected values.
    int value = -1;
    fluid_settings_getint(settings, name, &value);
    return value;
}

TEST(SynthSettings, MusicIsMadeWithTheBackgroundSettings)
{
    ASSERT_TRUE(UseBackgroundSynthSettings());
    fluid_settings_t* settings = new_fluid_settings();
    EXPECT_EQ(Setting(settings, "synth.polyphony"), kSynthPolyphony);
    EXPECT_EQ(Setting(settings, "synth.dynamic-sample-loading"), 1);
    EXPECT_EQ(Setting(settings, "synth.reverb.active"), 0);
    EXPECT_EQ(Setting(settings, "synth.chorus.active"), 0);
    delete_fluid_settings(settings);
}

} // namespace
