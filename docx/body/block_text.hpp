#pragma once
// The plain text of one body block.

#include "docx/body/body.hpp"

#include <string>

namespace docx {

// A paragraph's run texts joined (tabs and breaks in their control-character form);
// for any other block, the text the body model keeps for it: its w:t contents in
// document order. Character offsets into a block count this text.
std::string block_text(const Block& block);

// The text the block reads as now: block_text without the text of tracked deletions,
// in a paragraph kept as written too. What is counted, sorted, listed and read out.
std::string shown_text(const Block& block);

}  // namespace docx
