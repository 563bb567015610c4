#include "platform/core/SynthSettings.h"

#include <dlfcn.h>

#include <fluidsynth.h>

namespace zobu {
namespace {

using NewSettings = fluid_settings_t* (*)();
using NewSynth = fluid_synth_t* (*)(fluid_settings_t*);

NewSettings RealNewSettings()
{
    static const auto real = reinterpret_cast<NewSettings>(::dlsym(RTLD_NEXT, "new_fluid_settings"));
    return real;
}

NewSynth RealNewSynth()
{
    static const auto real = reinterpret_cast<NewSynth>(::dlsym(RTLD_NEXT, "new_fluid_synth"));
    return real;
}

} // namespace

bool UseBackgroundSynthSettings() { return RealNewSettings() != nullptr && RealNewSynth() != nullptr; }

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

extern "C" fluid_synth_t* new_fluid_synth(fluid_settings_t* settings)
{
    const auto real = zobu::RealNewSynth();
    fluid_synth_t* synth = real ? real(settings) : nullptr;
    if (synth)
        fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    return synth;
}
