#pragma once
// What the Quick Parts and Templates panes keep between frames.

#include "voru/editor/text/style_matching.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voru {

// The last template import, tied to the document it changed: its matches and the
// styles kept aside belong to that document only.
struct TemplateValues {
    std::uint64_t document_id = 0;
    std::vector<StyleCandidate> template_styles;
    std::vector<StyleMatch> matches;
    std::optional<std::string> styles_before;
    std::optional<std::string> message;
};

struct TemplatePanesState {
    std::string quick_part_name;
    TemplateValues templates;
};

}  // namespace voru
