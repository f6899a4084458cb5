// libFuzzer target: the terminal key decoder (common/key_decoder.h) on
// arbitrary byte streams. The stream is fed as terminal/key_wait.cpp's
// read_key feeds it: bytes gather in a 16-byte buffer, the decoder is asked
// with more bytes possible, and asked again with none when it needs more but
// the stream has ended or the buffer is full. Every answer must keep the
// decoder's contract: need_more only while more may come, and with nothing
// consumed; otherwise at least one byte and at most the bytes there (so the
// loop always ends); a key is a character 0-255 or EXTENDED_KEY plus one of
// the PC scan codes the decoder names. The whole stream is also decoded
// from one buffer of any length, key after key.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "console.h"
#include "fuzz_support.h"
#include "key_decoder.h"

namespace {

bool is_scan_code(int scan) {
    if (scan >= 16 && scan <= 25) return true;    // Alt with q-p
    if (scan >= 30 && scan <= 38) return true;    // Alt with a-l
    if (scan >= 44 && scan <= 50) return true;    // Alt with z-m
    if (scan >= 59 && scan <= 68) return true;    // F1-F10
    if (scan >= 71 && scan <= 83) return scan != 74 && scan != 76 && scan != 78;  // cursor block
    if (scan >= 120 && scan <= 129) return true;  // Alt with 1-0
    return scan == 133 || scan == 134;            // F11, F12
}

std::string describe(const unsigned char* bytes, size_t length, bool more_may_come, const DecodedKey& decoded) {
    return "decode_key(" + escaped(std::string(reinterpret_cast<const char*>(bytes), length)) + ", " +
           (more_may_come ? "true" : "false") + ") gave status " + std::to_string(static_cast<int>(decoded.status)) +
           ", key " + std::to_string(decoded.key) + ", consumed " + std::to_string(decoded.consumed);
}

DecodedKey checked_decode(const unsigned char* bytes, size_t length, bool more_may_come) {
    DecodedKey decoded = decode_key(bytes, length, more_may_come);
    auto what = [&] { return describe(bytes, length, more_may_come, decoded); };
    switch (decoded.status) {
        case KeyDecodeStatus::need_more:
            FUZZ_CHECK_DETAIL(more_may_come, what());
            FUZZ_CHECK_DETAIL(decoded.consumed == 0, what());
            break;
        case KeyDecodeStatus::key:
            FUZZ_CHECK_DETAIL((decoded.key >= 0 && decoded.key <= 255) ||
                                  (decoded.key > EXTENDED_KEY && is_scan_code(decoded.key - EXTENDED_KEY)),
                              what());
            [[fallthrough]];
        case KeyDecodeStatus::ignored:
            FUZZ_CHECK_DETAIL(decoded.consumed >= 1 && decoded.consumed <= length, what());
            break;
        default:
            FUZZ_CHECK_DETAIL(false, what());
    }
    return decoded;
}

// read_key's loop, with the stream's end for the terminal's silence.
void decode_as_read_key(const uint8_t* data, size_t size) {
    unsigned char pending[16] = {};
    size_t pending_length = 0;
    size_t next = 0;
    for (;;) {
        if (pending_length > 0) {
            DecodedKey decoded = checked_decode(pending, pending_length, true);
            if (decoded.status == KeyDecodeStatus::need_more) {
                if (next < size && pending_length < sizeof pending) {
                    pending[pending_length++] = data[next++];
                    continue;
                }
                decoded = checked_decode(pending, pending_length, false);
            }
            std::memmove(pending, pending + decoded.consumed, pending_length - decoded.consumed);
            pending_length -= decoded.consumed;
            continue;
        }
        if (next == size) return;
        pending[pending_length++] = data[next++];
    }
}

void decode_whole(const uint8_t* data, size_t size, bool more_may_come) {
    for (size_t at = 0; at < size;) {
        DecodedKey decoded = checked_decode(data + at, size - at, more_may_come);
        if (decoded.status == KeyDecodeStatus::need_more) decoded = checked_decode(data + at, size - at, false);
        at += decoded.consumed;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decode_as_read_key(data, size);
    decode_whole(data, size, true);
    return 0;
}
