#pragma once
// The words of a document's body in reading order, for checking that an export shows
// them all in the same order.

#include "docx/body/block_text.hpp"
#include "docx/body/body.hpp"
#include "docx/body/table.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru::test {

// The words of a text, split at white space.
inline std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The words of body blocks in reading order: a table's cell by cell, row by row.
inline void append_block_words(std::vector<std::string>& words, std::span<const docx::BlockPtr> blocks) {
    for (const docx::BlockPtr& block : blocks) {
        const docx::ElementBlock* element = block->element();
        if (!element || !element->table) {
            for (std::string& word : words_of(docx::block_text(*block))) words.push_back(std::move(word));
            continue;
        }
        for (const docx::TableRow& row : element->table->rows)
            for (const docx::TableCell& cell : row.cells) append_block_words(words, cell.body.blocks);
    }
}

// The index in `found` of the first word of `expected` that does not come there after
// the one before it (other words may lie between); expected.size() when all do.
inline std::size_t first_missing_word(const std::vector<std::string>& expected, const std::vector<std::string>& found) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        while (at < found.size() && found[at] != expected[i]) ++at;
        if (at == found.size()) return i;
        ++at;
    }
    return expected.size();
}

}  // namespace voru::test
