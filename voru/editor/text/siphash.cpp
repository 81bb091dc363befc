/*
 * Hashes bytes by seeding four words from the key, absorbing the input eight bytes at a time, and
 * mixing further before folding the state into one value. The constants, rotations and order of
 * steps define the result, so changing any of them changes the hashes.
 */
#include "voru/editor/text/siphash.hpp"

#include <bit>
#include <cstddef>

namespace voru {

namespace {

struct State {
    std::uint64_t v0;
    std::uint64_t v1;
    std::uint64_t v2;
    std::uint64_t v3;

    // Additions wrap modulo 2 to the 64, as the algorithm requires.
    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void absorb(std::uint64_t word, unsigned rounds) {
        v3 ^= word;
        for (unsigned i = 0; i < rounds; ++i) round();
        v0 ^= word;
    }
};

// Takes at most 8 bytes, since a ninth would shift by 64, which is undefined. No bytes give 0.
std::uint64_t little_endian_word(std::span<const std::uint8_t> bytes) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
    return word;
}

}  // namespace

std::uint64_t siphash(std::span<const std::uint8_t> bytes, std::uint64_t k0, std::uint64_t k1,
                      unsigned compression_rounds, unsigned finalization_rounds) {
    State state{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
                k1 ^ 0x7465646279746573ULL};
    // For 19 bytes this is 16, leaving 3 for the last word.
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8)
        state.absorb(little_endian_word(bytes.subspan(at, 8)), compression_rounds);
    // The last word holds the remaining bytes and, in its top byte, the length.
    const std::uint64_t last = little_endian_word(bytes.subspan(whole)) | (std::uint64_t{bytes.size() & 0xFF} << 56);
    state.absorb(last, compression_rounds);
    // Marks the end of the input before the final rounds.
    state.v2 ^= 0xFF;
    for (unsigned i = 0; i < finalization_rounds; ++i) state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace voru
