#include "voru/panes/text/word_count.hpp"

#include "docx/xml/utf8.hpp"
#include "docx/body/block_text.hpp"
#include "docx/body/table.hpp"
#include "voru/editor/text/utf32_text.hpp"

namespace voru {

namespace {

constexpr char32_t kObject = U'\uFFFC';

bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

}  // namespace

void count_paragraph(WordCount& count, std::u32string_view chars) {
    bool any_text = false;
    bool in_word = false;
    for (const char32_t c : chars) {
        if (c == kObject) continue;
        const bool space = docx::is_white_space(c);
        const bool control = is_control(c);
        if (!control || c == U'\t') ++count.characters_with_spaces;
        const bool word_char = !space && !control;
        if (word_char) ++count.characters_without_spaces;
        any_text = any_text || !space;
        if (word_char && !in_word) ++count.words;
        in_word = word_char;
    }
    if (any_text) ++count.paragraphs;
}

namespace {

// The paragraphs of a block list in reading order, going into the cells of its tables
// and of tables nested in them.
void count_blocks(WordCount& count, const docx::Body& body) {
    for (const docx::BlockPtr& block : body.blocks) {
        const docx::ElementBlock* element = block->element();
        if (element && element->table) {
            for (const docx::TableRow& row : element->table->rows)
                for (const docx::TableCell& cell : row.cells)
                    if (!cell.vmerge_continue) count_blocks(count, cell.body);
        } else {
            // A paragraph kept as written (one the editor does not change) counts too.
            count_paragraph(count, chars_of(docx::shown_text(*block)));
        }
    }
}

}  // namespace

WordCount count_words(const docx::Body& body) {
    WordCount count;
    count_blocks(count, body);
    return count;
}

}  // namespace voru
