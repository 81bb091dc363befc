#pragma once
// The text each page frame shows, for the headless page summary.

#include "docx/body/body.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/pages/pagination.hpp"

#include <span>
#include <string>
#include <vector>

namespace voru {

// The text of each frame, in frame order: for every block the frame shows, its characters
// from the frame's start line (in its first block) to the next frame's start line (in that
// frame's first block), followed by one space; first the header rows a frame repeats.
std::vector<std::string> frame_texts(std::span<const PageFrame> frames, std::span<const BlockLayout> blocks,
                                     const docx::Body& body);

}  // namespace voru
