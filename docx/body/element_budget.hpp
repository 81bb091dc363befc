#pragma once
// What a text may cost to open, counted while it is parsed: its bytes, and for each
// element a charge for the memory its model and layout take beyond its markup. The main
// text has a budget of its own; the other texts (notes, headers and footers, comments,
// building blocks) share one.
// An empty paragraph is six bytes of markup but a few hundred bytes of model, lines
// and page room, and an element the program does not know, standing between paragraphs,
// is kept and laid out as a block of its own; a text of nothing but such elements would
// otherwise take fifty to two hundred times its size. An element is charged by its name
// and by what holds it: a block, an item of a paragraph, a run's content or markup
// within another element's. The charges are set so that a text that stays within the
// limit opens, lays out and saves in about three times the limit; the markup real
// documents are made of counts for one and a third to two and a quarter times its bytes.

#include "docx/body/body.hpp"

#include <atomic>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// What an element's children are to the model.
enum class ElementHolder : std::uint8_t {
    Document,  // a main text's root element: its w:body holds blocks
    Items,  // the root of a notes, comments or glossary part: its notes, comments or building blocks hold blocks
    Blocks,  // a body, a table cell, a text box or a block content control
    Table,  // its children are rows
    Row,  // its children are cells
    Paragraph,  // a paragraph or what stands in it around runs (links, insertions, ...)
    Run,
    Markup,  // anything else: kept within the markup of the element that holds it
};

class ElementBudget {
public:
    explicit ElementBudget(std::uint64_t limit) : limit_(limit) {}
    ElementBudget(const ElementBudget&) = delete;
    ElementBudget& operator=(const ElementBudget&) = delete;

    // What an element of this name (prefix and all, as written) held by `holder` adds
    // to the count.
    static std::uint32_t charge_of(std::string_view qualified_name, ElementHolder holder);
    // What the element's children are to the model.
    static ElementHolder holder_of(std::string_view qualified_name, ElementHolder holder);
    // What a text's root element's children are: a header or footer holds blocks.
    static ElementHolder root_holder_of(std::string_view qualified_name);

    // Counts a main text's own bytes, before any of it is parsed.
    void start(std::uint64_t text_bytes) { spent_.store(text_bytes, std::memory_order_relaxed); }
    // Adds charges summed by one parser; false once the limit is passed. Parsers on
    // several threads add to the one count.
    bool spend(std::uint64_t charges) {
        return spent_.fetch_add(charges, std::memory_order_relaxed) + charges <= limit_;
    }
    bool exceeded() const { return spent_.load(std::memory_order_relaxed) > limit_; }

private:
    std::uint64_t limit_;
    std::atomic<std::uint64_t> spent_{0};
};

// One parser's charges: elements are told as they start and end, those of the text
// being counted charged by what holds them, those around it (the markup a stretch of
// the text is wrapped in) only followed.
class ElementCharges {
public:
    void start(std::string_view qualified_name, bool counted);
    void end() {
        if (!holders_.empty()) holders_.pop_back();
    }
    // The charges summed since they were last taken.
    std::uint64_t pending() const { return pending_; }
    std::uint64_t take() { return std::exchange(pending_, 0); }

private:
    std::vector<ElementHolder> holders_;
    std::uint64_t pending_ = 0;
};

// Parses a main text as Body::parse_text does, spending `budget` on its elements: once
// it is spent the parse stops and fails, and the budget says it was exceeded.
std::expected<Body, std::string> parse_main_text(std::string text, ElementBudget& budget);

// Spends `budget` on one of the other texts, its bytes and its elements, as a main
// text's are charged; false once it is spent. Nothing of the text is kept: its readers
// parse it when they need it. Its tags are read as leniently as its readers read them,
// so that a text that is not well-formed is charged every element in it all the same.
bool spend_on_text(std::string_view text, ElementBudget& budget);

}  // namespace docx
