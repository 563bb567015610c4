// The JPEG decoder on any bytes: a clear error or a picture within the size limits.
#include "FuzzSupport.h"

#include "platform/core/Errors.h"
#include "platform/core/Picture.h"

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const QImage image = DecodeJpeg(fuzz::Bytes(data, size));
        FUZZ_CHECK(!image.isNull());
        FUZZ_CHECK(PictureSizeAllowed(static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height())));
    } catch (const FileError&) {
    }
    return 0;
}
