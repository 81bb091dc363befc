#include "docx/body/block_text.hpp"

namespace docx {

std::string block_text(const Block& block) {
    const Paragraph* paragraph = block.paragraph();
    if (!paragraph) return block.element()->text;
    std::string text;
    for (const Run& run : paragraph->runs) text.append(run.text);
    return text;
}

}  // namespace docx
