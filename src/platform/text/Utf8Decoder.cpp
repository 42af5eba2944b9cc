#include "platform/text/Utf8Decoder.h"

namespace KorvEngine {

namespace {

// What a lead byte promises: how many continuation bytes follow and the range the first of them
// must lie in (narrower than 0x80…0xBF where overlong forms, surrogates or values above U+10FFFF
// would otherwise slip through).
struct LeadByte {
    int continuations = -1;  // -1: not a lead byte
    uint32_t initialBits = 0;
    uint8_t secondMin = 0x80;
    uint8_t secondMax = 0xBF;
};

LeadByte DescribeLead(uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, byte & 0x1Fu, 0x80, 0xBF};
    if (byte == 0xE0) return {2, byte & 0x0Fu, 0xA0, 0xBF};
    if (byte == 0xED) return {2, byte & 0x0Fu, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, byte & 0x0Fu, 0x80, 0xBF};
    if (byte == 0xF0) return {3, byte & 0x07u, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, byte & 0x07u, 0x80, 0xBF};
    if (byte == 0xF4) return {3, byte & 0x07u, 0x80, 0x8F};
    return {};
}

}  // namespace

uint32_t Utf8Decoder::Next() {
    const uint8_t lead = ByteAt(_position++);
    if (lead < 0x80) return lead;

    const LeadByte described = DescribeLead(lead);
    if (described.continuations < 0) return kReplacement;

    uint32_t codepoint = described.initialBits;
    for (int i = 0; i < described.continuations; ++i) {
        if (AtEnd()) return kReplacement;
        const uint8_t byte = ByteAt(_position);
        const uint8_t low = i == 0 ? described.secondMin : 0x80;
        const uint8_t high = i == 0 ? described.secondMax : 0xBF;
        if (byte < low || byte > high) return kReplacement;  // this byte starts the next read
        codepoint = (codepoint << 6) | (byte & 0x3Fu);
        ++_position;
    }
    return codepoint;
}

}  // namespace KorvEngine
