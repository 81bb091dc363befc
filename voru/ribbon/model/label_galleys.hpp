#pragma once
// The ribbon's static texts (group names, control labels) laid out once and kept: the
// strip draws dozens of them every frame, and shaping them again each time would cost
// more than the rest of the strip.

#include "platform/galley.hpp"
#include "platform/text_system.hpp"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

class LabelGalleys {
public:
    // `text` must be static (the ribbon's records are): it is kept as the key. The galley
    // is laid out in the placeholder colour, so that painting chooses the colour.
    const platform::Galley& get(platform::TextSystem& text, std::string_view label, float size,
                                platform::FamilyId family = platform::kProportional);
    // The same for a text that changes now and then (the value of a value box): kept by
    // its own copy, and only the last few are kept.
    const platform::Galley& get_value(platform::TextSystem& text, std::string_view value, float size);

    // Every text laid out and kept: what the frames drew since the galleys were made,
    // as far as the kept values reach.
    std::vector<std::string> texts() const;

private:
    void use_system(platform::TextSystem& text);

    platform::TextSystem* system_ = nullptr;  // galleys belong to the system that laid them out
    std::map<std::tuple<std::string_view, float, platform::FamilyId>, std::shared_ptr<const platform::Galley>> galleys_;
    std::map<std::pair<std::string, float>, std::shared_ptr<const platform::Galley>, std::less<>> values_;
};

}  // namespace voru
