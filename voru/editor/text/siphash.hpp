#pragma once
// SipHash with 64-bit output: a keyed hash of a byte string, with the number of
// compression and finalisation rounds as parameters (2-4 is the standard variant,
// 1-3 the faster one building-block identifiers use).

#include <cstdint>
#include <span>

namespace voru {

std::uint64_t siphash(std::span<const std::uint8_t> bytes, std::uint64_t k0, std::uint64_t k1,
                      unsigned compression_rounds, unsigned finalization_rounds);

inline std::uint64_t siphash13(std::span<const std::uint8_t> bytes, std::uint64_t k0 = 0, std::uint64_t k1 = 0) {
    return siphash(bytes, k0, k1, 1, 3);
}

}  // namespace voru
