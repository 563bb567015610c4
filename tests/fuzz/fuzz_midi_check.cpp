// The MIDI check on any bytes: it answers, and never passes a file without a header.
#include "FuzzSupport.h"

#include "platform/core/MidiCheck.h"

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::string fault = MidiFault(bytes);
    if (fault.empty())
        FUZZ_CHECK(LooksLikeMidi(bytes) && size >= 14 + 8);
    return 0;
}
