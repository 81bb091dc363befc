#pragma once
// The page texts of a document laid out in a frame's region, for the headless page summary.

#include "docx/document/document.hpp"
#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace voru {

// Lays the document (with its id and revision) out at the default view, paginates it with
// the pages centred in the region, and returns the text of every frame (frame_texts).
std::vector<std::string> document_page_texts(platform::GuiContext& context, const platform::FrameRegion& region,
                                             const docx::Document& document, std::uint64_t document_id,
                                             std::uint64_t revision);

}  // namespace voru
