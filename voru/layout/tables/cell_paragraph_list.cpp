/*
 * Stores a cell's paragraphs as nothing, one in place, or a vector, and moves from one form to the
 * next as paragraphs are added. Reading goes through data() and size(), which hide the form in
 * use.
 */
#include "voru/layout/tables/cell_paragraph_list.hpp"

#include <utility>

namespace voru {

std::size_t CellParagraphList::size() const {
    if (const auto* many = std::get_if<std::vector<CellParagraph>>(&items_)) return many->size();
    return std::holds_alternative<CellParagraph>(items_) ? 1 : 0;
}

CellParagraph* CellParagraphList::data() {
    if (auto* many = std::get_if<std::vector<CellParagraph>>(&items_)) return many->data();
    // Gives null when the list is empty, so begin() equals end().
    return std::get_if<CellParagraph>(&items_);
}

const CellParagraph* CellParagraphList::data() const {
    if (const auto* many = std::get_if<std::vector<CellParagraph>>(&items_)) return many->data();
    return std::get_if<CellParagraph>(&items_);
}

void CellParagraphList::reserve(std::size_t count) {
    // A single paragraph needs no vector.
    if (count < 2) return;
    if (auto* many = std::get_if<std::vector<CellParagraph>>(&items_)) {
        many->reserve(count);
        return;
    }
    std::vector<CellParagraph> many;
    many.reserve(count);
    // The paragraph held in place moves over before items_ is replaced, which would destroy it.
    if (auto* one = std::get_if<CellParagraph>(&items_)) many.push_back(std::move(*one));
    items_ = std::move(many);
}

void CellParagraphList::push_back(CellParagraph paragraph) {
    if (std::holds_alternative<std::monostate>(items_)) {
        items_ = std::move(paragraph);
        return;
    }
    if (std::holds_alternative<CellParagraph>(items_)) reserve(2);
    std::get<std::vector<CellParagraph>>(items_).push_back(std::move(paragraph));
}

}  // namespace voru
