#pragma once
// The ribbon's static texts (group names, control labels) laid out once and kept: the
// strip draws dozens of them every frame, and shaping them again each time would cost
// more than the rest of the strip.

#include "platform/galley.hpp"
#include "platform/text_system.hpp"

#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace voru {

class LabelGalleys {
public:
    // `text` must be static (the ribbon's records are): it is kept as the key. The galley
    // is laid out in the placeholder colour, so that painting chooses the colour.
    const platform::Galley& get(platform::TextSystem& text, std::string_view label, float size);

private:
    platform::TextSystem* system_ = nullptr;  // galleys belong to the system that laid them out
    std::map<std::pair<std::string_view, float>, std::shared_ptr<const platform::Galley>> galleys_;
};

}  // namespace voru
