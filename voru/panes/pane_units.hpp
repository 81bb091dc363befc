#pragma once
// The units the settings panes show (centimetres and points) and the twips the
// document stores. Every conversion to twips takes the nearest whole number and
// saturates; a value that is not a number gives 0.

#include "docx/xml/numbers.hpp"
#include "docx/xml/units.hpp"
#include "voru/view/ruler/ruler_geometry.hpp"

#include <cstdint>

namespace voru {

inline float points_to_centimetres(float points) { return points / kPointsPerCentimetre; }

using docx::centimetres_to_twips;
using docx::centimetres_to_unsigned_twips;

// Negative values count as 0.
inline std::uint32_t points_to_unsigned_twips(float points) {
    return points > 0 ? docx::round_to_uint32(static_cast<double>(points) * docx::kTwipsPerPoint) : 0;
}

}  // namespace voru
