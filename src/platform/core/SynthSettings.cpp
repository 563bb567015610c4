#include "platform/core/SynthSettings.h"

#include <dlfcn.h>

#include <fluidsynth.h>

namespace zobu {
namespace {

using NewSettings = fluid_settings_t* (*)();

NewSettings RealNewSettings()
{
    static const auto real = reinterpret_cast<NewSettings>(::dlsym(RTLD_NEXT, "new_fluid_settings"));
    return real;
}

} // namespace

bool UseBackgroundSynthSettings() { return RealNewSettings() != nullptr; }

} // namespace zobu

extern "C" fluid_settings_t* new_fluid_settings()
{
    const auto real = zobu::RealNewSettings();
    fluid_settings_t* settings = real ? real() : nullptr;
    if (settings) {
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(settings, "synth.polyphony", zobu::kSynthPolyphony);
        fluid_settings_setint(settings, "synth.reverb.active", 0);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid_settings_setint(settings, "synth.cpu-cores", 1);
    }
    return settings;
}
