#pragma once
// The plain text of one body block.

#include "docx/body/body.hpp"

#include <string>

namespace docx {

// A paragraph's run texts joined (tabs and breaks in their control-character form);
// for any other block, the text the body model keeps for it: its w:t contents in
// document order.
std::string block_text(const Block& block);

}  // namespace docx
