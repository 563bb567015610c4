#pragma once
// A SoundFont seen with only the presets a piece selects. FluidSynth keeps some 2 KiB for
// every zone of every preset and instrument of a SoundFont it loads, whether a piece plays
// them or not; the General MIDI font has thousands. The subset is the original file with a
// new preset section: the same information and the same sample data, read from the
// original file when a preset needs it.
#include "platform/core/MidiCheck.h"
#include "platform/core/UniqueFd.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zobu {

// The preset section (the body of the "pdta" list, after its type) reduced to the presets
// of wanted: on bank 128 the drum kits, on the other banks the melodic programs, with the
// instruments they use. The sample headers stay whole. Empty when the section is damaged.
std::string SubsetPresets(std::string_view pdta, const MidiPrograms& wanted);

// The subset as a file of three parts: head, then size bytes of the original file from
// offset, then tail.
class SoundFontSubset {
public:
    // Nothing when the file is not a SoundFont this reader knows.
    static std::optional<SoundFontSubset> Open(const std::filesystem::path& file, const MidiPrograms& wanted);

    // The same subset with a reader of its own, at the start.
    std::optional<SoundFontSubset> Reopen() const;

    std::uint64_t Size() const { return head_.size() + samplesSize_ + tail_.size(); }
    // Reads exactly count bytes at the current place; false past the end or on a read error.
    bool Read(void* buffer, std::uint64_t count);
    // Goes to offset from the start (SEEK_SET), the current place (SEEK_CUR) or the end
    // (SEEK_END); false outside the file.
    bool Seek(std::int64_t offset, int origin);
    std::uint64_t Tell() const { return pos_; }

private:
    std::filesystem::path file_;
    UniqueFd fd_;
    std::string head_;
    std::uint64_t samplesOffset_ = 0;
    std::uint64_t samplesSize_ = 0;
    std::string tail_;
    std::uint64_t pos_ = 0;
};

} // namespace zobu
