#pragma once
// What each merge field of a letter shows for one recipient. The merge understands
// MERGEFIELD, ADDRESSBLOCK, GREETINGLINE, IF, ASK, SET, REF, FILLIN, NEXT, NEXTIF,
// SKIPIF, MERGEREC, MERGESEQ and bare bookmark references; every other field stays as
// it is. No field reads a file or anything outside the document and the list.

#include "docx/fields/field_instructions.hpp"
#include "docx/merge/field_tree.hpp"
#include "docx/merge/recipients.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

using FieldToken = FieldWord;

// The state of merging one run of copies: the row the fields show and what the
// rules have set. Bookmarks carry from one copy to the next.
struct MergeCursor {
    MergeCursor(const Recipients& list, const FieldMatches& matches);

    const Recipients* recipients;
    const FieldMatches* field_matches;
    std::optional<std::size_t> current_row;  // none once NEXT ran past the last ticked row
    std::optional<std::size_t> last_row;  // the last row this copy took
    std::size_t sequence = 1;
    std::map<std::string, std::string> bookmarks;  // by lower-cased name
    bool skip = false;  // a SKIPIF held: this copy is dropped

    // Moves to the next ticked row; past the last one no row is current.
    void next_record();
    // Recipients::column_for_name over the list's headings, with their keys made once.
    std::optional<std::size_t> column_for_name(std::string_view name) const;
    // The current row's cell in a column; empty when either is missing.
    std::string_view cell(std::optional<std::size_t> column) const;

private:
    std::vector<std::string> heading_keys_;
};

struct FieldOutcome {
    enum class Kind : std::uint8_t { Text, Remove, Keep };
    Kind kind = Kind::Keep;
    std::string text;

    bool operator==(const FieldOutcome&) const = default;
};

// The tokens of a field code: quoted texts, comparison operators and bare words.
std::vector<FieldToken> tokenize_field_code(std::string_view code);

// The token after the first switch "\x" (the letter compared without case).
std::optional<std::string> switch_argument(std::span<const FieldToken> tokens, char letter);

// Evaluates one field of `text` (nested fields first) and applies its effect on the
// cursor. Fields nested deeper than a document can sensibly hold are kept.
FieldOutcome evaluate_merge_field(MergeCursor& cursor, std::string_view text, const FieldTree& tree, std::size_t node);

// The condition of IF, NEXTIF and SKIPIF over the tokens after the keyword; none
// when it cannot be decided.
std::optional<bool> evaluate_condition(std::span<const FieldToken> tokens);

// Whole-text match ignoring case: "?" any one character, "*" any run.
bool wildcard_match(std::string_view text, std::string_view pattern);

// The current row's value of a matched address field, trimmed.
std::string address_field_value(const MergeCursor& cursor, std::uint8_t field);

struct FormattedAddress {
    std::string text;
    bool had_value = false;  // some named part had a value
};

// Fills an address or greeting format: "<<prefix_NAME_suffix>>" groups show their
// prefix, value and suffix only when the value is not empty; "\n" breaks lines;
// blank lines are dropped and spaces folded.
FormattedAddress format_address_text(const MergeCursor& cursor, std::string_view format, bool omit_country);

std::string greeting_text(const MergeCursor& cursor, std::span<const FieldToken> tokens);

// Adds the column names MERGEFIELD codes in the node use, one per name key.
void collect_merge_field_names(const FieldTree& tree, std::size_t node, std::vector<std::string>& names);

}  // namespace docx
