#pragma once
// A laid-out line placed inside a note or a text box.

#include "platform/galley.hpp"

#include <memory>

namespace voru {

struct PlacedGalley {
    float x = 0;  // the line's top-left, from the note's or the box's top-left corner, px
    float y = 0;
    std::shared_ptr<const platform::Galley> galley;
};

}  // namespace voru
