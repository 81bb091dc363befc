#pragma once
// The Recommended row of the Home page: a card with a small preview of its first lines for
// each of the first recent documents.

#include "voru/home/home_screen.hpp"

#include <span>

namespace voru {

// The preview of `path` from the cache, made and cached when missing: the texts of the
// document's first 14 blocks; none when it is no regular file, is too large or does not open.
const DocumentPreview& document_preview(HomeState& state, const std::filesystem::path& path);
// The cached preview of `path`; none when it was not made yet.
const DocumentPreview* cached_preview(HomeState& state, const std::filesystem::path& path);

// The cards; each frame reads at most one document for its preview, so that no frame is
// held up by several. Whether a card still waits for its preview (draw another frame).
bool recommended_cards(HomeContext& home, std::span<const RecentEntry> entries);

}  // namespace voru
