#pragma once
// The laid-out paragraphs of a table cell. Most cells hold one paragraph: it is kept in
// place, so that such a cell takes no allocation for it; two or more lie in a list of
// their own. It reads like a std::vector, in one piece, and copies as a value.

#include "voru/layout/session/placed_galley.hpp"
#include "voru/layout/compact/rare_optional.hpp"
#include "voru/layout/text/line_building.hpp"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

namespace voru {

struct CellParagraph {
    float x = 0;  // origin of the lines, in the table's frame
    float y = 0;
    ParagraphLines lines;
    RareOptional<PlacedGalley> marker;  // a list paragraph's marker, from the lines' origin; none otherwise
};

class CellParagraphList {
public:
    using value_type = CellParagraph;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = CellParagraph&;
    using const_reference = const CellParagraph&;
    using iterator = CellParagraph*;
    using const_iterator = const CellParagraph*;

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    CellParagraph* data();
    const CellParagraph* data() const;

    CellParagraph& operator[](std::size_t i) { return data()[i]; }
    const CellParagraph& operator[](std::size_t i) const { return data()[i]; }
    const CellParagraph& at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("CellParagraphList::at");
        return data()[i];
    }
    CellParagraph& front() { return data()[0]; }
    const CellParagraph& front() const { return data()[0]; }
    CellParagraph& back() { return data()[size() - 1]; }
    const CellParagraph& back() const { return data()[size() - 1]; }
    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    operator std::span<const CellParagraph>() const { return {data(), size()}; }

    // Room for `count` paragraphs in all, so that a cell of several takes one allocation.
    void reserve(std::size_t count);
    void push_back(CellParagraph paragraph);

private:
    std::variant<std::monostate, CellParagraph, std::vector<CellParagraph>> items_;
};

}  // namespace voru
