#pragma once
// The styles of a document. The styles part stays the source of truth: a Style keeps
// its property elements as XML text, and effective formatting is worked out from
// those texts when it is needed. A Styles value is never edited in place; it is
// parsed anew from the part after every change.
//
// Lookups give indices into `Styles::styles` rather than references, so that a
// caller holding one across a re-parse cannot reach freed memory.

#include "docx/styles/run_toggle.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace docx {

// One child of a conditional table format: its element name and whole element text.
struct ConditionalPart {
    std::string name;
    std::string text;
    bool operator==(const ConditionalPart&) const = default;
};

// One w:tblStylePr of a table style.
struct ConditionalFormat {
    // w:type as written, such as "firstRow" or "band1Horz"; empty when missing.
    std::string condition;
    // The w:pPr, w:rPr, w:tblPr, w:trPr and w:tcPr children present, in that order.
    std::vector<ConditionalPart> parts;
    bool operator==(const ConditionalFormat&) const = default;
};

// One w:style element. Texts are as written in the part: nothing is unescaped.
struct Style {
    std::string id;
    // The w:name (else the id) with its first character upper-cased.
    std::string name;
    std::string style_type = "paragraph";
    // Whole property elements, or empty text when the style has none.
    std::string rpr;
    std::string ppr;
    std::string tbl_pr;
    std::string tc_pr;
    std::vector<ConditionalFormat> conditional_formats;
    std::optional<std::string> based_on;
    std::optional<std::string> next;
    std::int32_t ui_priority = 99;
    bool q_format = false;
    bool custom_style = false;
    bool is_default = false;
};

// Hashes std::string and std::string_view alike, so that an index keyed by owned
// ids can be searched with a view.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Where lookups find styles without going through the list: each id's first style
// and the first default paragraph style.
struct StyleIndex {
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> first_by_id;
    std::optional<std::size_t> default_paragraph;
    bool built = false;

    static StyleIndex of(std::span<const Style> styles);
};

struct Styles {
    // Every style element of the part, in file order.
    std::vector<Style> styles;
    // The w:rPr and w:pPr elements of the document defaults, or empty text.
    std::string default_rpr;
    std::string default_ppr;
    // Built by parse, once, since the list never changes afterwards. Styles put
    // together by hand have none, and their lookups go through the list in order.
    StyleIndex index;

    // Reads a styles part. Never fails: a malformed part gives what can be found in
    // it, and a part without styles gives an empty list.
    static Styles parse(std::string_view xml);

    // The first style whose id is `id`, byte for byte.
    std::optional<std::size_t> find(std::string_view id) const;

    // The first paragraph style marked as the default.
    std::optional<std::size_t> default_paragraph_style() const;
    // The first table style marked as the default: the one a table naming no style takes.
    std::optional<std::size_t> default_table_style() const;

    // The w:basedOn chain from its farthest ancestor down to the starting style: the
    // style `id`, or without one the default paragraph style when `style_type` is
    // "paragraph". Loops are cut, and the chain holds at most 33 styles.
    std::vector<std::size_t> based_on_chain(std::optional<std::string_view> id, std::string_view style_type) const;

    // The styles of one type in the order style lists show them (see
    // compare_style_list_entries); equal entries keep file order.
    std::vector<std::size_t> of_type(std::string_view style_type) const;
};

// Style list order: the default style first, then by name with case ignored (full
// Unicode lower-casing, compared byte by byte). True when `a` sorts before `b`.
bool compare_style_list_entries(const Style& a, const Style& b);

// Sorts indices into `styles` into the style gallery's order: default styles first,
// then by ui_priority ascending; equal keys keep their order.
void sort_styles_by_priority(const Styles& styles, std::span<std::size_t> indices);

// Whether a w:rPr element text switches a run toggle on. A value outside the
// enumeration reads as bold.
bool rpr_has_format(std::string_view rpr, RunToggle toggle);

}  // namespace docx
