#pragma once
// The colours of the pages on the screen, premultiplied like every layout colour.

#include "platform/text_format.hpp"

namespace voru {

inline constexpr platform::Rgba kPageTextColour{15, 23, 42, 255};
// The text colour at 55 %: headers, footers and their tables, which belong to the page
// rather than to the text being edited.
inline constexpr platform::Rgba kHeaderFooterColour{8, 13, 23, 140};
inline constexpr platform::Rgba kPageBorderColour{226, 232, 240, 255};
inline constexpr platform::Rgba kWhitePageColour{255, 255, 255, 255};
inline constexpr platform::Rgba kDarkPageColour{31, 41, 55, 255};
inline constexpr platform::Rgba kSepiaPageColour{244, 236, 216, 255};
inline constexpr platform::Rgba kPlaceholderBoxColour{248, 250, 252, 255};
inline constexpr platform::Rgba kPlaceholderLabelColour{100, 116, 139, 255};

}  // namespace voru
