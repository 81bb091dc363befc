#pragma once
// The run markup of merge fields as the Mail merge pane inserts them: a MERGEFIELD
// for a column, the address block and greeting line, and the rule fields; each shows
// a display text in the letter until it is merged.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace docx {

// Comparison codes of the rule fields: 0 "=", 1 "<>", 2 "<", 3 ">", 4 "<=", 5 ">=",
// 6 is blank, 7 is not blank, 8 contains, 9 does not contain.
using MergeComparison = std::uint8_t;

struct MergeCondition {
    std::string column;
    MergeComparison comparison = 0;
    std::string value;
};

namespace merge_rule {
struct If {
    MergeCondition condition;
    std::string if_true;
    std::string if_false;
};
struct Ask {
    std::string bookmark;
    std::string prompt;
    std::string default_answer;
};
struct FillIn {
    std::string prompt;
    std::string default_answer;
};
struct Next {};
struct NextIf {
    MergeCondition condition;
};
struct SkipIf {
    MergeCondition condition;
};
struct MergeRec {};
struct MergeSeq {};
struct Set {
    std::string bookmark;
    std::string value;
};
}  // namespace merge_rule

using MergeRule = std::variant<merge_rule::If, merge_rule::Ask, merge_rule::FillIn, merge_rule::Next,
                               merge_rule::NextIf, merge_rule::SkipIf, merge_rule::MergeRec, merge_rule::MergeSeq,
                               merge_rule::Set>;

struct AddressBlockOptions {
    enum class Country : std::uint8_t { Never, Always, UnlessHome };
    Country country = Country::UnlessHome;
    std::string home_country = "Australia";
    bool title = true;
    bool company = true;
};

struct GreetingLine {
    std::string salutation = "Dear";
    std::string punctuation = ",";
    std::string fallback = "Dear Sir or Madam,";
    std::uint8_t name_format = 1;  // an index into kGreetingNameFormats
};

struct GreetingNameFormat {
    std::string_view format;
    std::string_view label;
};
inline constexpr GreetingNameFormat kGreetingNameFormats[] = {
    {"<<_FIRST0_>>", "Jane"},
    {"<<_TITLE0_>><< _LAST0_>>", "Ms Smith"},
    {"<<_TITLE0_>><< _FIRST0_>><< _LAST0_>>", "Ms Jane Smith"},
    {"<<_FIRST0_>><< _LAST0_>>", "Jane Smith"},
};

inline constexpr std::string_view kAddressBlockDisplay = "\u00ABAddressBlock\u00BB";
inline constexpr std::string_view kGreetingLineDisplay = "\u00ABGreetingLine\u00BB";

// MERGEFIELD for a column, showing «name».
std::string merge_field_xml(std::string_view column);

std::string merge_rule_field_xml(const MergeRule& rule);

// IF, NEXTIF or SKIPIF with a nested MERGEFIELD for the column as its left side;
// `extra` follows the quoted value inside the code.
std::string comparison_field_xml(std::string_view keyword, const MergeCondition& condition, std::string_view extra,
                                 std::string_view display);

// A bookmark name from any text: letters and digits kept, anything else "_", at
// most 40 characters, starting with a letter.
std::string bookmark_name_from_text(std::string_view text);

std::string address_block_field_code(const AddressBlockOptions& options);
// The ADDRESSBLOCK field of those options, showing «AddressBlock».
std::string address_block_field_xml(const AddressBlockOptions& options);
std::string greeting_line_field_code(const GreetingLine& greeting);

// One paragraph per line of the text, each with the given paragraph properties and
// no space around it.
std::string lines_to_paragraphs_xml(std::string_view text, std::string_view paragraph_properties);

}  // namespace docx
