#pragma once
// The zoom as the user reads it: a whole percentage, "100%", "93%".

#include <cmath>
#include <string>

namespace voru {

inline std::string zoom_percent_text(float zoom) {
    return std::to_string(static_cast<long>(std::lround(static_cast<double>(zoom) * 100))) + "%";
}

}  // namespace voru
