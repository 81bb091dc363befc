#pragma once
// The lengths WordprocessingML and DrawingML write, against points and the 96-dpi pixels
// layout measures in.

#include "docx/xml/numbers.hpp"

#include <cstdint>

namespace docx {

inline constexpr float kEmuPerPoint = 12700.0F;
inline constexpr float kEmuPerPixel = 9525.0F;
inline constexpr float kTwipsPerPoint = 20.0F;
// Twips in a centimetre: 1440 to the inch.
inline constexpr double kTwipsPerCentimetre = 1440 / 2.54;

// Centimetres as twips: the nearest whole number, held within the 32-bit range; a value
// that is not a number gives 0.
inline std::int32_t centimetres_to_twips(float centimetres) {
    return round_to_int32(static_cast<double>(centimetres) * kTwipsPerCentimetre);
}
// The same for a length that cannot be negative: a negative value counts as 0.
inline std::uint32_t centimetres_to_unsigned_twips(float centimetres) {
    return centimetres > 0 ? round_to_uint32(static_cast<double>(centimetres) * kTwipsPerCentimetre) : 0;
}

}  // namespace docx
