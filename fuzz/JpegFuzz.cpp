// JPEG pictures (covers, illustrations): any bytes decode or raise the
// picture error; a picture never comes out larger than the window it is
// decoded for, and with room enough it comes out at the size it declares.
// The first four input bytes are the window's size, the rest the file.
#include "fuzz/FuzzSupport.h"
#include "platform/Errors.h"
#include "platform/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    const QSize window(1 + (data[0] | (data[1] & 0x03) << 8),
                       1 + (data[2] | (data[3] & 0x03) << 8));
    const std::string bytes = FuzzBytes(data + 4, size - 4);
    QSize full;
    QImage shown;
    try {
        shown = DecodeJpeg(bytes, window, &full);
    } catch (const EPlatformError&) {
        return 0;
    }
    FUZZ_CHECK(!shown.isNull());
    FUZZ_CHECK(shown.width() <= window.width() && shown.height() <= window.height());
    FUZZ_CHECK(shown.size() == FittedPictureSize(full, window));
    if (static_cast<long long>(full.width()) * full.height() <= 1 << 20) {
        const QImage whole = DecodeJpeg(bytes);
        FUZZ_CHECK(whole.size() == full);
    }
    return 0;
}
