// Latin-1 and UTF-8.
#include "base/text_encoding.h"

#include <cstdint>

// Each Latin-1 byte is its own code point, so bytes below 0x80 stay single and the rest become two
// bytes: 0xE9 gives 0xC3 0xA9.
std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string out;
    // The output is never shorter than the input, so its size is the least that will be needed.
    out.reserve(latin1.size());
    for (char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Valid characters up to 0xFF come back as one byte; a valid character above 0xFF, or a malformed
// sequence, becomes '?'.
std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The length of the sequence and the smallest code it may carry (no overlong forms).
        int length = 0;
        std::uint32_t code = 0, least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2; code = lead & 0x1F; least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3; code = lead & 0x0F; least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4; code = lead & 0x07; least = 0x10000;
        }
        // A sequence that would run past the end of the text counts as invalid.
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (next & 0x3F);
        }
        // This rejects overlong forms, codes above 0x10FFFF and surrogates: C0 80 decodes to 0,
        // below its least of 0x80.
        valid = valid && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            out += '?';
            // Only the lead byte is used up, so each stray continuation byte after it becomes
            // another '?'.
            ++i;  // resynchronise on the next byte
            continue;
        }
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}
