#pragma once
// What a main text may cost to open, counted while it is parsed: its bytes, and for
// each element a charge for the memory its model and layout take beyond its markup.
// An empty paragraph is six bytes of markup but a few hundred bytes of model, lines
// and page room; a text of nothing but such elements would otherwise take fifty times
// its size. The charges are set so that a text that stays within the limit opens, lays
// out and saves in about three times the limit; the markup real documents are made of
// counts for one and a half to two times its bytes.

#include "docx/body/body.hpp"

#include <atomic>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace docx {

class ElementBudget {
public:
    explicit ElementBudget(std::uint64_t limit) : limit_(limit) {}
    ElementBudget(const ElementBudget&) = delete;
    ElementBudget& operator=(const ElementBudget&) = delete;

    // What an element of this name (prefix and all, as written) adds to the count.
    static std::uint32_t charge_of(std::string_view qualified_name);

    // Counts a text's own bytes, before any of it is parsed.
    void start(std::uint64_t text_bytes) { spent_.store(text_bytes, std::memory_order_relaxed); }
    // Adds charges summed by one parser; false once the limit is passed. Parsers on
    // several threads add to the one count.
    bool spend(std::uint64_t charges) {
        return spent_.fetch_add(charges, std::memory_order_relaxed) + charges <= limit_;
    }
    bool exceeded() const { return spent_.load(std::memory_order_relaxed) > limit_; }
    std::uint64_t limit() const { return limit_; }

private:
    std::uint64_t limit_;
    std::atomic<std::uint64_t> spent_{0};
};

// Parses a main text as Body::parse_text does, spending `budget` on its elements: once
// it is spent the parse stops and fails, and the budget says it was exceeded.
std::expected<Body, std::string> parse_main_text(std::string text, ElementBudget& budget);

}  // namespace docx
