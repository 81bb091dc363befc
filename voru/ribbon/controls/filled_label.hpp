#pragma once
// Labels that name a value in braces ("Comments ({n})", "Style: {APA|MLA|Chicago}"): the
// value goes in place of the braces, and where there is none the label is shown without
// them ("Comments", "Style"). The records keep the braces; only what is drawn changes.

#include "voru/editor/core/editor.hpp"
#include "voru/ribbon/model/label_counts.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

// Whether the label holds a placeholder in braces.
bool has_placeholder(std::string_view label);

// The label with its first placeholder replaced by `value`; without a value, the
// placeholder goes with the brackets around it and the punctuation before it.
std::string filled_label(std::string_view label, std::optional<std::string_view> value);

// The value a control's placeholder stands for: the document's comment count
// (review.comments) or tracked-change count (review.changes), as `counts` keeps them,
// or its citation style (references.citationStyle); none for any other command.
std::optional<std::string> placeholder_value(std::string_view command, const Editor& editor,
                                              const LabelCounts& counts);

}  // namespace voru
