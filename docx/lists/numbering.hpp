#pragma once
// The list definitions of a document, read from the numbering part into records
// whose levels are already resolved (abstract definition, style link and level
// overrides applied), and the questions layout and editing ask of a paragraph: which
// list and level it belongs to, and which level record describes it.
//
// Everything here is a pure function of its arguments and nothing fails: a missing
// element or a value that does not read takes the default given below.

#include "docx/xml/lexer.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Styles;

// A paragraph's or style's list reference, from its w:numPr.
struct NumPr {
    // The w:val of w:numId exactly as written.
    std::optional<std::string> num_id;
    // The w:val of w:ilvl, trimmed, clamped to 0..8; absent when it does not read.
    std::optional<std::uint8_t> ilvl;
    bool operator==(const NumPr&) const = default;
};

// What follows a level's number.
enum class LevelSuffix : std::uint8_t { Tab = 0, Space = 1, Nothing = 2 };

// One level of a list. Text fields hold plain text (character references decoded),
// so that a writer escapes them once; rpr is the level's whole w:rPr element as XML.
struct NumLevel {
    std::string num_fmt = "decimal";  // an empty w:val stays empty
    std::string lvl_text;
    std::string lvl_jc = "left";  // always "left", "center" or "right"
    std::string rpr;
    std::optional<std::string> p_style;
    std::optional<std::int32_t> tab;  // twips: the level's first tab stop
    std::int64_t start = 1;
    std::int32_t left = 0;  // twips
    std::int32_t hanging = 0;  // twips; a first-line indent is stored negated
    bool is_lgl = false;
    LevelSuffix suffix = LevelSuffix::Tab;
    bool operator==(const NumLevel&) const = default;
};

inline constexpr std::size_t num_level_count = 9;

struct StartOverride {
    std::uint8_t level = 0;
    std::int64_t start = 0;
    bool operator==(const StartOverride&) const = default;
};

// One w:num with the levels it actually uses.
struct NumDef {
    std::string num_id;  // as written
    std::string abstract_num_id;  // as written
    std::array<std::optional<NumLevel>, num_level_count> levels;
    // One entry per w:lvlOverride with a readable w:startOverride, in file order,
    // also when the definition has no such level.
    std::vector<StartOverride> start_overrides;
};

// The w:num elements of a numbering part, in file order.
using Numbering = std::vector<NumDef>;

// A paragraph's place in a list.
struct ListLevel {
    std::string num_id;  // as written
    std::uint8_t level = 0;  // 0..8
    bool operator==(const ListLevel&) const = default;
};

Numbering parse_numbering(std::string_view xml);

// The w:numbering element of a text.
std::optional<ElementSpan> find_numbering_root(std::string_view text);

// One w:lvl element.
NumLevel parse_num_level(std::string_view lvl);

// The w:numPr child of a property container (a w:pPr element); none without one.
std::optional<NumPr> read_num_pr(std::string_view container);

// A style's list reference gathered up its w:basedOn chain: numId and ilvl each come
// from the nearest style that has one. None when neither is found.
std::optional<NumPr> style_num_pr(const Styles& styles, std::string_view style_id);

// The list a paragraph is in: the numId of its own w:numPr, else of its style's; a
// numId of "0" switches the list off. The level is the own ilvl, else the style's,
// else that of the first level of the list whose w:pStyle names the paragraph style,
// else 0.
std::optional<ListLevel> effective_list_level(const Numbering& numbering, const std::optional<NumPr>& own,
                                              const std::optional<NumPr>& from_style,
                                              std::optional<std::string_view> style_id);

// The level record of the first definition with that numId; null when there is none
// or that level is empty. Points into `numbering`.
const NumLevel* numbering_level(const Numbering& numbering, std::string_view num_id, std::size_t level);

// The text drawn for a bullet: the symbol-font characters bullets are written with
// map to characters the document fonts have.
std::string display_bullet(std::string_view lvl_text);

}  // namespace docx
