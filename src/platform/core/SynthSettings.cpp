#include "platform/core/SynthSettings.h"

#include "platform/core/SoundFontSubset.h"
#include "platform/core/SynthAhead.h"

#include <dlfcn.h>

#include <fluidsynth.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace zobu {
namespace {

// The programs of the piece being loaded, and the subset of the SoundFont made for the
// last piece. FluidSynth opens the SoundFont once while the piece loads (user-interface
// thread), and again on the audio thread whenever a preset needs its samples: those later
// openings read the same sample data from any subset of the same file.
std::mutex subsetMutex;
std::optional<MidiPrograms> pieceNow;
std::string subsetFile;
std::optional<SoundFontSubset> subset;

void* OpenSubset(const char* filename)
{
    const std::lock_guard lock(subsetMutex);
    if (pieceNow) {
        subset = SoundFontSubset::Open(filename, *pieceNow);
        subsetFile = filename;
    }
    if (!subset || subsetFile != filename)
        return nullptr; // FluidSynth's own loader reads the whole font
    auto reader = subset->Reopen();
    return reader ? new SoundFontSubset(std::move(*reader)) : nullptr;
}

bool LoadingPiece()
{
    const std::lock_guard lock(subsetMutex);
    return pieceNow.has_value();
}

int ReadSubset(void* buffer, fluid_long_long_t count, void* handle)
{
    return count >= 0 && static_cast<SoundFontSubset*>(handle)->Read(buffer, static_cast<std::uint64_t>(count))
        ? FLUID_OK
        : FLUID_FAILED;
}

int SeekSubset(void* handle, fluid_long_long_t offset, int origin)
{
    return static_cast<SoundFontSubset*>(handle)->Seek(offset, origin) ? FLUID_OK : FLUID_FAILED;
}

int CloseSubset(void* handle)
{
    delete static_cast<SoundFontSubset*>(handle);
    return FLUID_OK;
}

fluid_long_long_t TellSubset(void* handle)
{
    return static_cast<fluid_long_long_t>(static_cast<SoundFontSubset*>(handle)->Tell());
}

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

PieceLoad::PieceLoad(const MidiPrograms& programs)
{
    const std::lock_guard lock(subsetMutex);
    pieceNow = programs;
}

PieceLoad::~PieceLoad()
{
    const std::lock_guard lock(subsetMutex);
    pieceNow.reset();
}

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
    if (!synth)
        return synth;
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    zobu::RenderAhead(synth);
    // For a piece, tried before FluidSynth's own loader, which reads what this one does not open.
    if (fluid_sfloader_t* loader = zobu::LoadingPiece() ? new_fluid_defsfloader(settings) : nullptr) {
        fluid_sfloader_set_callbacks(loader, zobu::OpenSubset, zobu::ReadSubset, zobu::SeekSubset, zobu::TellSubset,
                                     zobu::CloseSubset);
        fluid_synth_add_sfloader(synth, loader);
    }
    return synth;
}
