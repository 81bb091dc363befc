#pragma once
// "Edit individual documents": the letter merged with every ticked recipient as a new
// package, one section per recipient. The open document is not changed.

#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace voru {

inline constexpr const char* kNoRecipientsTicked = "No recipients are ticked.";
inline constexpr const char* kMergedLettersName = "Letters.docx";

// The merged package's bytes; none, with the reason as the status message, when there
// is nothing to merge or the merge fails.
std::optional<std::vector<std::uint8_t>> merged_letters(Editor& editor);

}  // namespace voru
