#pragma once
// The texts of a document beside its main text that are laid out or read as text (its
// notes, headers and footers, comments and building blocks) are charged together, as
// the main text is on its own: their bytes and a charge per element. A document whose
// other texts count past the limit is refused as it opens, before any of them is read
// for its content; no real document comes near it.

#include "docx/package/package.hpp"

#include <cstdint>
#include <optional>

namespace docx {

inline constexpr std::uint64_t max_other_texts_size = std::uint64_t{64} << 20;

// Why the package's other texts cannot be opened, in a sentence naming the part that
// takes them past the limit; none when they are within it. A part that cannot be read
// is left to its readers, which pass over it.
std::optional<DocxError> other_texts_over_budget(const Package& package);

}  // namespace docx
