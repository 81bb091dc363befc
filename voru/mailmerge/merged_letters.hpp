#pragma once
// "Edit individual documents": the letter merged with every ticked recipient as a new
// package, one section per recipient; and envelopes or labels merged likewise. The open
// document is not changed.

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

// A new document's package (envelopes, labels) merged the same way with the open
// document's recipients; none, with the reason as the status message, as above.
std::optional<std::vector<std::uint8_t>> merged_new_document(Editor& editor, const std::vector<std::uint8_t>& package);

}  // namespace voru
