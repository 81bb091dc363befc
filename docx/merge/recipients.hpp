#pragma once
// The recipient list of a mail merge, read from a plain text table with a heading
// row (pasted from a spreadsheet or read from a CSV file), and the ten standard
// address fields matched to its columns by name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Recipients {
    std::vector<std::string> headings;  // trimmed, never empty
    std::vector<std::vector<std::string>> rows;  // each exactly as long as `headings`
    std::vector<bool> ticks;  // parallel to `rows`: a ticked row takes part in the merge

    // The first column whose heading has the name key of `name`; none for a name
    // without letters or digits.
    static std::optional<std::size_t> column_for_name(std::span<const std::string> headings, std::string_view name);
};

// The standard address fields by index.
inline constexpr std::size_t kAddressFieldCount = 10;
inline constexpr std::uint8_t kCourtesyTitle = 0;
inline constexpr std::uint8_t kCountryOrRegion = 9;
extern const std::array<std::string_view, kAddressFieldCount> kAddressFieldNames;

// Which heading stands for which address field; a field without an entry is not matched.
using FieldMatches = std::map<std::uint8_t, std::string>;

// The letters and digits of a name in lower case: two names mean the same column
// when their keys are equal ("First Name", "first_name", "FIRST-NAME").
std::string name_key(std::string_view name);

// The number of times `c` occurs in the text.
std::size_t count_char(std::string_view text, char c);

// Reads a list: a BOM skipped, the delimiter chosen from the heading line (comma,
// semicolon or TAB), values in double quotes may hold delimiters, line breaks and
// doubled quotes; blank rows are dropped and rows padded or cut to the headings.
// Every row is ticked. The error is the sentence for the user.
std::expected<Recipients, std::string> read_recipients(std::string_view text);

// The automatic matching of address fields to headings: exact name keys against the
// synonyms first, then headings containing one of the longer synonyms.
FieldMatches auto_match_fields(std::span<const std::string> headings);

// The address field whose own name has the name key of `name`.
std::optional<std::uint8_t> address_field_for_name(std::string_view name);

}  // namespace docx
