#pragma once
// What the Alt text and crop pane keeps between frames: the object its fields were
// filled from and the fields as edited, written to the document only by "Apply".

#include "voru/editor/objects/alt_text_commands.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace voru {

// The object the fields were filled from, in the document that holds it.
struct AltTextSource {
    std::uint64_t document_id = 0;
    AltTextTarget target;
    bool operator==(const AltTextSource&) const = default;
};

struct AltTextValues {
    std::optional<AltTextSource> source;  // none at start and after every Apply
    std::string alt_text;
    std::array<float, 4> crop{};  // percent: left, top, right, bottom
};

}  // namespace voru
