/*
 * Finds what a page-layout label stands for by scanning small constant tables for an exact match.
 * Sizes, margins, column counts and section breaks come back as pointers into those tables, null
 * when no row matches, so callers neither free them nor need to copy them to keep them. Line
 * numbering is built fresh for each call, since its choices include taking numbering away.
 */
#include "voru/commands/arguments/page_layout_labels.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace voru {

namespace {

template <typename Value, std::size_t N>
const Value* find_by_label(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view label) {
    const auto found = std::ranges::find(table, label, &std::pair<std::string_view, Value>::first);
    return found == table.end() ? nullptr : &found->second;
}

// A twip is 1/1440 inch, so Letter's 12240 by 15840 is 8.5 by 11 inches.
constexpr auto kPageSizes = std::to_array<std::pair<std::string_view, PageSize>>({
    {"A4", {11906, 16838}},
    {"Letter", {12240, 15840}},
    {"Legal", {12240, 20160}},
    {"A3", {16838, 23811}},
    {"A5", {8391, 11906}},
    {"B5", {10318, 14570}},
});

// In the order top, right, bottom, left: Moderate is 1 inch above and below (1440) and 0.75 inch
// at the sides (1080).
constexpr auto kMargins = std::to_array<std::pair<std::string_view, Margins>>({
    {"Normal", {1440, 1440, 1440, 1440}},
    {"Narrow", {720, 720, 720, 720}},
    {"Moderate", {1440, 1080, 1440, 1080}},
    {"Wide", {1440, 2880, 1440, 2880}},
});

constexpr auto kColumnCounts = std::to_array<std::pair<std::string_view, std::uint32_t>>({
    {"One column", 1},
    {"Two columns", 2},
    {"Three columns", 3},
});

constexpr auto kSectionBreaks = std::to_array<std::pair<std::string_view, docx::SectionBreak>>({
    {"Section break, next page", docx::SectionBreak::NextPage},
    {"Section break, continuous", docx::SectionBreak::Continuous},
    {"Section break, even page", docx::SectionBreak::EvenPage},
    {"Section break, odd page", docx::SectionBreak::OddPage},
});

constexpr auto kRestarts = std::to_array<std::pair<std::string_view, LineNumberRestart>>({
    {"Continuous", LineNumberRestart::Continuous},
    {"Restart each page", LineNumberRestart::EachPage},
    {"Restart each section", LineNumberRestart::EachSection},
});

}  // namespace

bool is_page_layout_menu_label(std::string_view label) {
    constexpr std::array<std::string_view, 5> kLabels = {"Size", "Margins", "Columns", "Breaks", "Orientation"};
    return std::ranges::find(kLabels, label) != kLabels.end();
}

const PageSize* page_size_of(std::string_view label) { return find_by_label(kPageSizes, label); }

const Margins* margins_of(std::string_view label) { return find_by_label(kMargins, label.substr(0, label.find(' '))); }

const std::uint32_t* column_count_of(std::string_view label) { return find_by_label(kColumnCounts, label); }

const docx::SectionBreak* section_break_of(std::string_view label) { return find_by_label(kSectionBreaks, label); }

std::optional<LineNumberingChoice> line_numbering_from_label(std::string_view label) {
    // A choice with empty numbering, unlike the nullopt below, which means the label is unknown.
    if (label == "None") return LineNumberingChoice{};
    if (const LineNumberRestart* restart = find_by_label(kRestarts, label)) {
        LineNumbering numbering;
        numbering.restart = *restart;
        return LineNumberingChoice{numbering};
    }
    return std::nullopt;
}

}  // namespace voru
