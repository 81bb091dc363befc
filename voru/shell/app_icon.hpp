#pragma once
// The window icon: a 256 by 256 picture compiled into the program.

#include "platform/window.hpp"

#include <optional>

namespace voru {

// The icon's pixels; none if its embedded picture does not decode.
std::optional<platform::RgbaImage> app_icon();

}  // namespace voru
