/*
 * Reduces layout colours to opaque RGB, either blended over white or with the alpha simply
 * dropped.
 */
#include "voru/layout/paint/items/paint_colours.hpp"

#include <algorithm>
#include <cmath>

namespace voru {

Rgb opaque_rgb(platform::Rgba colour) {
    const float a = colour.a;
    const auto channel = [&](std::uint8_t c) -> std::uint8_t {
        float straight = c;
        // Alpha 0 is kept out of the division. A channel of 64 at alpha 128 is restored to 128,
        // then shows over white as 191.
        if (colour.a >= 1 && colour.a <= 254)
            straight = std::trunc(std::min(std::max(c * (255.0F / a) + 0.5F, 0.0F), 255.0F));
        const float alpha = a / 255.0F;
        const float over_white = std::round(straight * alpha + 255.0F * (1.0F - alpha));
        return static_cast<std::uint8_t>(std::clamp(over_white, 0.0F, 255.0F));
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

Rgb export_rgb(platform::Rgba colour) {
    if (colour == platform::kPlaceholderColour) return {15, 23, 42};
    return {colour.r, colour.g, colour.b};
}

}  // namespace voru
