/*
 * Reads delimited text into a Recipients table and matches its headings to the address fields.
 * read_recipients picks a delimiter, splits the text into rows, takes the first row that is not
 * blank as headings and fits the others to that width. Name lookups compare name_key forms, so
 * case, spaces and punctuation do not matter. auto_match_fields works from the headings alone and
 * can run on any list of them.
 */
#include "docx/merge/recipients.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <utility>

namespace docx {

// The position is the field's index: it must agree with kCourtesyTitle, kCountryOrRegion and the
// order of kSynonyms.
const std::array<std::string_view, kAddressFieldCount> kAddressFieldNames{
    "Courtesy Title", "First Name", "Last Name", "Company",     "Address 1",
    "Address 2",      "City",       "State",     "Postal Code", "Country or Region",
};

namespace {

// The name keys each address field answers to, in the order they are tried.
const std::array<std::vector<std::string_view>, kAddressFieldCount> kSynonyms{{
    {"courtesytitle", "title", "salutation", "prefix"},
    {"firstname", "first", "givenname", "forename"},
    {"lastname", "surname", "familyname", "last"},
    {"company", "companyname", "organisation", "organization", "business", "businessname"},
    {"address1", "addressline1", "address", "street", "streetaddress"},
    {"address2", "addressline2"},
    {"city", "suburb", "town", "locality"},
    {"state", "province", "territory", "region", "county"},
    {"postalcode", "postcode", "zip", "zipcode"},
    {"country", "countryorregion"},
}};

// Only synonyms this long are looked for inside longer headings.
constexpr std::size_t kContainedSynonymMinimum = 8;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The most frequent candidate wins. Ties go to TAB first, then to the semicolon: "Name;City,
// State" has one of each and no TAB, so it splits at ';'. With none present, TAB is chosen at
// first and its count of 0 turns the answer into a comma.
char choose_delimiter(std::string_view heading_line) {
    const std::size_t commas = count_char(heading_line, ',');
    const std::size_t semicolons = count_char(heading_line, ';');
    const std::size_t tabs = count_char(heading_line, '\t');
    char chosen = commas > semicolons ? ',' : ';';
    const std::size_t chosen_count = std::max(commas, semicolons);
    if (chosen_count <= tabs) chosen = '\t';
    return count_char(heading_line, chosen) == 0 ? ',' : chosen;
}

using Row = std::vector<std::string>;

// Splits the whole text into rows of cells; none when it ends inside quotes.
std::optional<std::vector<Row>> split_rows(std::string_view text, char delimiter) {
    std::vector<Row> rows;
    Row row;
    std::string cell;
    bool quoted = false;
    // exchange hands over the cell and leaves an empty one for the next value; end_row does the
    // same with the row.
    const auto end_cell = [&] { row.push_back(std::exchange(cell, {})); };
    const auto end_row = [&] {
        end_cell();
        rows.push_back(std::exchange(row, {}));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, delimiters and line breaks are ordinary characters.
            if (c != '"') {
                cell.push_back(c);
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // A doubled quote stands for one: "a""b" in quotes reads as a"b. The second quote
                // is stepped over so that it does not close the value.
                cell.push_back('"');
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        // A quote opens a quoted value only while the cell is still blank; in a cell such as 5" it
        // is kept as a character.
        if (c == '"' && trim_white_space(cell).empty()) {
            // White space before an opening quote is not part of the value.
            cell.clear();
            quoted = true;
        } else if (c == delimiter) {
            end_cell();
        } else if (c == '\n') {
            end_row();
        } else if (c == '\r') {
            end_row();
            // "\r\n" ends one row, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cell.push_back(c);
        }
    }
    if (quoted) return std::nullopt;
    // Closes a last row that has no line break after it. Text ending in a line break leaves both
    // empty and adds no row, while a final "a," still gets its empty second cell.
    if (!cell.empty() || !row.empty()) end_row();
    return rows;
}

bool is_blank_row(const Row& row) {
    return std::ranges::all_of(row, [](const std::string& cell) { return trim_white_space(cell).empty(); });
}

}  // namespace

// Walks whole code points, not bytes, so accented and non-Latin letters are kept.
std::string name_key(std::string_view name) {
    std::string letters;
    std::size_t at = 0;
    while (at < name.size()) {
        const char32_t c = next_char_or_replacement(name, at);
        if (is_alphanumeric(c)) append_utf8(letters, c);
    }
    return lower_case(letters);
}

std::size_t count_char(std::string_view text, char c) { return static_cast<std::size_t>(std::ranges::count(text, c)); }

std::optional<std::size_t> Recipients::column_for_name(std::span<const std::string> headings, std::string_view name) {
    const std::string key = name_key(name);
    // Without this check a name such as "#" would match the first heading that has no letters or
    // digits either.
    if (key.empty()) return std::nullopt;
    for (std::size_t i = 0; i < headings.size(); ++i)
        if (name_key(headings[i]) == key) return i;
    return std::nullopt;
}

std::expected<Recipients, std::string> read_recipients(std::string_view text) {
    // The mark must go before splitting, or it would become part of the first heading.
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    std::string_view heading_line = text.substr(0, text.find('\n'));
    if (heading_line.ends_with('\r')) heading_line.remove_suffix(1);
    auto rows = split_rows(text, choose_delimiter(heading_line));
    if (!rows) return std::unexpected("A quoted value in this file is never closed.");
    // Done before the headings are taken, so blank lines above them do not count as the heading
    // row.
    std::erase_if(*rows, is_blank_row);
    if (rows->empty()) return std::unexpected("This file has no column headings.");

    Recipients recipients;
    for (std::size_t i = 0; i < rows->front().size(); ++i) {
        const std::string_view heading = trim_white_space(rows->front()[i]);
        // A blank heading is named by its position counted from 1, so an empty third heading
        // becomes "Column 3".
        recipients.headings.push_back(heading.empty() ? "Column " + std::to_string(i + 1) : std::string(heading));
    }
    if (rows->size() == 1) return std::unexpected("That list has headings and no recipients.");
    recipients.rows.assign(std::make_move_iterator(rows->begin() + 1), std::make_move_iterator(rows->end()));
    for (Row& row : recipients.rows) row.resize(recipients.headings.size());
    recipients.ticks.assign(recipients.rows.size(), true);
    return recipients;
}

// Two passes share `taken` and `matches`: exact matches claim their headings first, and each
// heading serves one field at most.
FieldMatches auto_match_fields(std::span<const std::string> headings) {
    std::vector<std::string> keys;
    keys.reserve(headings.size());
    for (const std::string& heading : headings) keys.push_back(name_key(heading));
    std::vector<bool> taken(headings.size(), false);
    FieldMatches matches;
    // One pass over the fields: the first synonym that finds a free heading wins.
    const auto pass = [&](auto&& synonym_fits) {
        for (std::uint8_t field = 0; field < kAddressFieldCount; ++field) {
            if (matches.contains(field)) continue;
            // Synonym order beats column order: with the headings "Last" and "Surname", the last
            // name field takes "Surname", because that synonym is tried earlier.
            for (const std::string_view synonym : kSynonyms[field]) {
                std::size_t column = 0;
                while (column < keys.size() && (taken[column] || !synonym_fits(keys[column], synonym))) ++column;
                if (column == keys.size()) continue;
                taken[column] = true;
                // Stores the heading as written, not its key.
                matches.emplace(field, headings[column]);
                break;
            }
        }
    };
    pass([](const std::string& key, std::string_view synonym) { return key == synonym; });
    pass([](const std::string& key, std::string_view synonym) {
        // "Home Postcode" matches through "postcode", which has 8 letters. Short synonyms are left
        // out because they turn up inside unrelated words, as "city" does in "Capacity".
        return synonym.size() >= kContainedSynonymMinimum && key.find(synonym) != std::string::npos;
    });
    return matches;
}

// Compares the ten field names only, not the synonyms: "address_1" gives 4, while "Surname" gives
// none.
std::optional<std::uint8_t> address_field_for_name(std::string_view name) {
    const std::string key = name_key(name);
    for (std::uint8_t field = 0; field < kAddressFieldCount; ++field)
        if (name_key(kAddressFieldNames[field]) == key) return field;
    return std::nullopt;
}

}  // namespace docx
