#pragma once
// The words of a document's body in reading order, for checking that an export shows
// them all in the same order.

#include "docx/body/block_text.hpp"
#include "docx/body/body.hpp"
#include "docx/body/content_controls.hpp"
#include "docx/body/run.hpp"
#include "docx/body/table.hpp"

#include <algorithm>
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

// The words of a body in reading order: a table's cell by cell, row by row, and a
// content control's block by block. A picture, text box or note mark is no word: the
// document keeps a note's id where the page shows its number.
inline void append_block_words(std::vector<std::string>& words, const docx::Body& body) {
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const docx::Block& block = *body.blocks[i];
        const docx::ElementBlock* element = block.element();
        if (element && element->table) {
            for (const docx::TableRow& row : element->table->rows)
                for (const docx::TableCell& cell : row.cells) append_block_words(words, cell.body);
            continue;
        }
        if (element && element->name == "w:sdt") {
            if (const auto inner = docx::content_control_body(body.block_xml(i))) {
                append_block_words(words, *inner);
                continue;
            }
        }
        std::string text;
        if (const docx::Paragraph* paragraph = block.paragraph()) {
            for (const docx::Run& run : paragraph->runs)
                text += run.raw && docx::is_labelled_object(*run.raw) ? std::string(" ") : run.text;
        } else {
            text = docx::shown_text(block);  // as painted: without tracked deletions
        }
        for (std::string& word : words_of(text)) words.push_back(std::move(word));
    }
}

// How many words from found[at] make up `word`: one, or two or three written together
// (text the document keeps as one word may be painted in pieces), where a note's number
// may follow the word; 0 when they do not.
inline std::size_t pieces_of(const std::string& word, const std::vector<std::string>& found, std::size_t at) {
    std::string joined;
    for (std::size_t count = 1; count <= 3 && at + count <= found.size(); ++count) {
        joined += found[at + count - 1];
        if (joined == word) return count;
        // A note's mark painted right after the word: a number, or one in small roman numerals.
        if (joined.starts_with(word) && joined.size() > word.size() &&
            std::ranges::all_of(std::string_view(joined).substr(word.size()), [](char c) {
                return (c >= '0' && c <= '9') || std::string_view("ivxlcdm").contains(c);
            }))
            return count;
        if (!word.starts_with(joined)) break;
    }
    return 0;
}

// The index in `expected` of the first word that is not found after the one before it
// (other words may lie between); expected.size() when all are.
inline std::size_t first_missing_word(const std::vector<std::string>& expected, const std::vector<std::string>& found) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::size_t count = 0;
        while (at < found.size() && (count = pieces_of(expected[i], found, at)) == 0) ++at;
        if (at == found.size()) return i;
        at += count;
    }
    return expected.size();
}

}  // namespace voru::test
