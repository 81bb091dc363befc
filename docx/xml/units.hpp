#pragma once
// The lengths WordprocessingML and DrawingML write, against points and the 96-dpi pixels
// layout measures in.

namespace docx {

inline constexpr float kEmuPerPoint = 12700.0F;
inline constexpr float kEmuPerPixel = 9525.0F;
inline constexpr float kTwipsPerPoint = 20.0F;
// Twips in a centimetre: 1440 to the inch.
inline constexpr double kTwipsPerCentimetre = 1440 / 2.54;

}  // namespace docx
