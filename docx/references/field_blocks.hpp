#pragma once
// Generated field blocks: a complex field whose result is whole paragraphs (an index,
// a table of figures or authorities, a bibliography). Writing such a block, and
// putting a new one in place of an existing field's paragraphs so that the content
// around the field, a section break and the shape of its end survive.

#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_update.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace docx {

struct FieldBlockParagraph {
    std::string ppr;  // the whole w:pPr element, or empty
    std::string runs;  // the paragraph's content
};

// What a block keeps from the place it goes to.
struct FieldBlockContext {
    std::string lead;  // in the first paragraph, before the begin run
    std::string tail;  // after the end run
    std::string sect_pr;  // a w:sectPr the block's last paragraph carries, or empty
    bool end_in_own_paragraph = false;  // the end run in a paragraph after the entries
};

// The paragraphs of a field block: begin, instruction and separate open the first
// paragraph, the end closes the last one or a paragraph of its own. `fallback` stands
// alone when there are no paragraphs.
std::string field_block_xml(std::string_view instruction, std::span<const FieldBlockParagraph> paragraphs,
                            const FieldBlockParagraph& fallback, bool dirty, const FieldBlockContext& context);

// The edit that replaces the paragraphs of `field` in the document text by a new
// block, keeping the text before and after the field in its paragraphs, the last
// paragraph's w:sectPr and whether the end stood alone. None for a locked or simple
// field, a field that is not whole runs of paragraphs, and one whose paragraphs span
// a table, a cell, a content control or a text box.
std::optional<TextEdit> insert_generated_block(std::string_view xml, const Field& field,
                                               std::span<const FieldBlockParagraph> paragraphs,
                                               const FieldBlockParagraph& fallback, bool dirty);

}  // namespace docx
