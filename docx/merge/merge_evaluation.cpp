/*
 * Works out what a merge field shows for the cursor's row. A field's code is put together from its
 * pieces, with nested fields evaluated first and their text pasted in; it is then split into
 * tokens, and the first token picks the branch that makes the outcome. These steps call each other
 * down the tree and share one MergeCursor, through which bookmarks, row moves and the skip mark
 * reach later fields, so fields have to be evaluated in text order. The name collector walks the
 * same tree without evaluating anything.
 */
#include "docx/merge/merge_evaluation.hpp"

#include "docx/merge/merge_markup.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>

namespace docx {

namespace {

// Deeper nests are kept as written: no letter needs them, and each level costs a
// stack frame.
constexpr std::size_t kMaxNesting = 64;

// Indexed by address field number: a part's position here is the key looked up in FieldMatches, so
// the order has to agree with that numbering, kCountryOrRegion included.
constexpr std::array<std::string_view, kAddressFieldCount> kAddressPartNames{
    "TITLE0", "FIRST0", "LAST0", "COMPANY", "STREET1", "STREET2", "CITY", "STATE", "POSTAL", "COUNTRY",
};

std::string ascii_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string token_or_empty(std::span<const FieldToken> tokens, std::size_t index) {
    return index < tokens.size() ? tokens[index].text : std::string();
}

// Whether text appended to the code now would land inside a quoted part.
bool inside_quotes(std::string_view code) {
    // An odd number of unescaped quotes means one is still open. After IF "a\"b the count is 1,
    // because the backslash takes the second quote with it.
    std::size_t quotes = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) {
            ++i;
        } else if (code[i] == '"') {
            ++quotes;
        }
    }
    return quotes % 2 == 1;
}

// A value placed inside a quoted part: backslashes and quotes escaped.
std::string escape_for_quotes(std::string_view value) {
    // The code already has quotes around the nested field, so the outer pair that
    // quote_field_argument adds is cut off again.
    const std::string quoted = quote_field_argument(value);
    return quoted.substr(1, quoted.size() - 2);
}

std::string text_outcome_of(MergeCursor& cursor, std::string_view text, const FieldTree& tree, std::size_t node,
                            std::size_t depth);

FieldOutcome evaluate_at_depth(MergeCursor& cursor, std::string_view text, const FieldTree& tree, std::size_t node,
                               std::size_t depth);

// The code of a node with its nested fields replaced by what they show.
std::string code_text(MergeCursor& cursor, std::string_view text, const FieldTree& tree, std::size_t node,
                      std::size_t depth) {
    std::string code;
    for (const FieldCodePiece& piece : tree.nodes[node].pieces) {
        if (!piece.nested) {
            code.append(piece.text);
            continue;
        }
        // Pieces go in written order, since a nested SET or NEXT changes the cursor that later
        // pieces read. Inside quotes the value 5" pipe is added as 5\" pipe, so that it cannot
        // close the quoted part early.
        const std::string value = text_outcome_of(cursor, text, tree, *piece.nested, depth + 1);
        code.append(inside_quotes(code) ? escape_for_quotes(value) : value);
    }
    return code;
}

// What a nested field contributes to the code around it.
std::string text_outcome_of(MergeCursor& cursor, std::string_view text, const FieldTree& tree, std::size_t node,
                            std::size_t depth) {
    FieldOutcome outcome = evaluate_at_depth(cursor, text, tree, node, depth);
    switch (outcome.kind) {
        case FieldOutcome::Kind::Text:
            return std::move(outcome.text);
        case FieldOutcome::Kind::Remove:
            return {};
        case FieldOutcome::Kind::Keep:
            break;
    }
    const FieldNode& nested = tree.nodes[node];
    // A kept field contributes the text of the result stored in the document, or nothing when
    // there is no result or its range is reversed.
    if (!nested.has_result || nested.result_end < nested.result_start) return {};
    return xml_fragment_text(text.substr(nested.result_start, nested.result_end - nested.result_start));
}

FieldOutcome shown(std::string value) { return {FieldOutcome::Kind::Text, std::move(value)}; }
const FieldOutcome kRemove{FieldOutcome::Kind::Remove, {}};
const FieldOutcome kKeep{FieldOutcome::Kind::Keep, {}};

std::string title_case_words(std::string_view value) {
    std::string out;
    std::size_t from = 0;
    while (from <= value.size()) {
        // Splitting at each single space keeps runs of spaces as they are: "NEW  york" has an
        // empty word in the middle and becomes "New  York".
        const std::size_t space = std::min(value.find(' ', from), value.size());
        out.append(upper_case_first(lower_case(value.substr(from, space - from))));
        if (space == value.size()) break;
        out.push_back(' ');
        from = space + 1;
    }
    return out;
}

std::string merge_field_value(const MergeCursor& cursor, std::span<const FieldToken> tokens) {
    if (!cursor.current_row) return {};
    const std::string name = token_or_empty(tokens, 1);
    // A column with this name wins; the address match is tried only when no heading has it.
    std::optional<std::size_t> column = cursor.column_for_name(name);
    if (!column) {
        if (const auto field = address_field_for_name(name)) {
            const auto match = cursor.field_matches->find(*field);
            if (match != cursor.field_matches->end()) column = cursor.column_for_name(match->second);
        }
    }
    std::string value(cursor.cell(column));
    // The texts of \b and \f belong to the value, so an empty cell shows neither.
    if (!value.empty()) {
        value = switch_argument(tokens, 'b').value_or("") + value + switch_argument(tokens, 'f').value_or("");
    }
    // The case changes last and so covers the added texts too: \b "Mr " with UPPER turns Lee into
    // MR LEE.
    const std::string change = ascii_upper(switch_argument(tokens, '*').value_or(""));
    if (change == "CAPS") return title_case_words(value);
    if (change == "UPPER") return upper_case(value);
    if (change == "LOWER") return lower_case(value);
    if (change == "FIRSTCAP") return upper_case_first(value);
    return value;
}

// Read back from the code that default options write, so that a field without \f is laid out like
// a default block. It is built on first use and then shared.
const std::string& default_address_format() {
    static const std::string format =
        switch_argument(tokenize_field_code(address_block_field_code(AddressBlockOptions{})), 'f').value_or("");
    return format;
}

const std::string& default_greeting_format() {
    static const std::string format =
        switch_argument(tokenize_field_code(greeting_line_field_code(GreetingLine{})), 'f').value_or("");
    return format;
}

std::string address_block_value(const MergeCursor& cursor, std::span<const FieldToken> tokens) {
    const std::string format = switch_argument(tokens, 'f').value_or(default_address_format());
    const std::string country = address_field_value(cursor, kCountryOrRegion);
    const auto country_rule = switch_argument(tokens, 'c');
    bool omit = false;
    // \c 0 hides the country and \c 1 shows it. With another value or no switch it is hidden only
    // when it equals the \e text: \e "France" leaves out "france" but not "Spain".
    if (country_rule == "0") {
        omit = true;
    } else if (country_rule != "1") {
        const auto home = switch_argument(tokens, 'e');
        omit = home && equal_ignoring_ascii_case(trim_white_space(*home), country);
    }
    return format_address_text(cursor, format, omit).text;
}

// Folds each line's white space to single spaces and drops blank lines.
std::string normalise_address_lines(std::string_view text) {
    std::string out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t lf = std::min(text.find('\n', from), text.size());
        const std::vector<std::string_view> words = split_at_white_space(text.substr(from, lf - from));
        if (!words.empty()) {
            if (!out.empty()) out.push_back('\n');
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (i > 0) out.push_back(' ');
                out.append(words[i]);
            }
        }
        from = lf + 1;
    }
    return out;
}

// Whole code points let "?" stand for one character even where UTF-8 needs several bytes. Trimming
// keeps outer white space from deciding a match.
std::u32string lowered_chars(std::string_view text) {
    const std::string lowered = lower_case(trim_white_space(text));
    std::u32string chars;
    std::size_t at = 0;
    while (at < lowered.size()) chars.push_back(next_char_or_replacement(lowered, at));
    return chars;
}

FieldOutcome evaluate_at_depth(MergeCursor& cursor, std::string_view text, const FieldTree& tree, std::size_t node,
                               std::size_t depth) {
    // A top-level field has depth 0, so depths 0 to 64 are evaluated and a field at 65 is kept;
    // its parent then uses its stored result.
    if (depth > kMaxNesting) return kKeep;
    // Nested fields have already acted on the cursor by the time the keyword is known.
    const std::vector<FieldToken> tokens = tokenize_field_code(code_text(cursor, text, tree, node, depth));
    if (tokens.empty()) return kKeep;
    const std::span<const FieldToken> after_keyword = std::span(tokens).subspan(1);
    const std::string keyword = ascii_upper(tokens[0].text);
    if (keyword == "IF") {
        const auto holds = evaluate_condition(after_keyword);
        if (!holds) return kKeep;
        // The keyword is token 0, the condition takes 1 to 3, the true text is 4 and the false
        // text 5; a missing text shows as empty.
        return shown(token_or_empty(tokens, *holds ? 4 : 5));
    }
    if (keyword == "ASK") {
        // Nothing is asked here: the \d text becomes the bookmark's value. Names are lower-cased
        // both on storing and on lookup, so REF finds them in any case.
        cursor.bookmarks[lower_case(token_or_empty(tokens, 1))] = switch_argument(tokens, 'd').value_or("");
        return kRemove;
    }
    if (keyword == "SET") {
        cursor.bookmarks[lower_case(token_or_empty(tokens, 1))] = token_or_empty(tokens, 2);
        return kRemove;
    }
    if (keyword == "REF") {
        const auto found = cursor.bookmarks.find(lower_case(token_or_empty(tokens, 1)));
        return found == cursor.bookmarks.end() ? kKeep : shown(found->second);
    }
    if (keyword == "FILLIN") return shown(switch_argument(tokens, 'd').value_or(""));
    if (keyword == "NEXT") {
        cursor.next_record();
        return kRemove;
    }
    if (keyword == "NEXTIF") {
        // A condition that cannot be decided counts as false, and the field is removed all the
        // same.
        if (evaluate_condition(after_keyword).value_or(false)) cursor.next_record();
        return kRemove;
    }
    if (keyword == "SKIPIF") {
        if (evaluate_condition(after_keyword).value_or(false)) cursor.skip = true;
        return kRemove;
    }
    // Rows count from 0 and unticked ones are included, so row 4 shows "5" even if rows before it
    // were passed over.
    if (keyword == "MERGEREC") return shown(cursor.current_row ? std::to_string(*cursor.current_row + 1) : "");
    if (keyword == "MERGESEQ") return shown(std::to_string(cursor.sequence));
    if (keyword == "MERGEFIELD") return shown(merge_field_value(cursor, tokens));
    if (keyword == "ADDRESSBLOCK") return shown(address_block_value(cursor, tokens));
    if (keyword == "GREETINGLINE") return shown(greeting_text(cursor, tokens));
    // A bare bookmark reference.
    const auto found = cursor.bookmarks.find(lower_case(tokens[0].text));
    // Only a code of a single token is taken as a reference; with anything after the name the
    // field is kept.
    if (found != cursor.bookmarks.end() && tokens.size() == 1) return shown(found->second);
    return kKeep;
}

}  // namespace

// Only pointers to the list and the matches are stored, so both must outlive the cursor, and the
// headings must not change because the keys mirror them by index. No row is current until the
// caller sets one.
MergeCursor::MergeCursor(const Recipients& list, const FieldMatches& matches)
    : recipients(&list), field_matches(&matches) {
    heading_keys_.reserve(list.headings.size());
    for (const std::string& heading : list.headings) heading_keys_.push_back(name_key(heading));
}

void MergeCursor::next_record() {
    // Once the rows have run out, further calls change nothing.
    if (!current_row) return;
    for (std::size_t row = *current_row + 1; row < recipients->rows.size(); ++row) {
        // A row beyond the end of ticks counts as unticked. With rows 0 and 2 of three ticked and
        // row 0 current, the first call moves to row 2; the second clears current_row and leaves
        // last_row at 2.
        if (row < recipients->ticks.size() && recipients->ticks[row]) {
            current_row = row;
            last_row = row;
            return;
        }
    }
    current_row.reset();
}

std::optional<std::size_t> MergeCursor::column_for_name(std::string_view name) const {
    const std::string key = name_key(name);
    // A name without a key would otherwise match a heading whose key is empty too. Among headings
    // with equal keys the first one is used.
    if (key.empty()) return std::nullopt;
    for (std::size_t i = 0; i < heading_keys_.size(); ++i)
        if (heading_keys_[i] == key) return i;
    return std::nullopt;
}

// The view points into the list's own row, so it holds only while that row is unchanged. A row may
// have fewer cells than there are headings; the cells it lacks read as empty.
std::string_view MergeCursor::cell(std::optional<std::size_t> column) const {
    if (!column || !current_row || *current_row >= recipients->rows.size()) return {};
    const std::vector<std::string>& row = recipients->rows[*current_row];
    return *column < row.size() ? std::string_view(row[*column]) : std::string_view();
}

std::vector<FieldToken> tokenize_field_code(std::string_view code) { return split_field_words(code, true); }

std::optional<std::string> switch_argument(std::span<const FieldToken> tokens, char letter) {
    const std::string wanted = ascii_upper(std::string(1, letter));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const FieldToken& token = tokens[i];
        // A quoted text that merely looks like a switch is an ordinary argument.
        if (token.quoted || token.text.size() != 2 || token.text[0] != '\\') continue;
        if (ascii_upper(token.text.substr(1)) != wanted) continue;
        // A switch at the very end gives none, as if it were absent, whereas an empty token after
        // it gives an empty text, which keeps a caller's value_or default from stepping in.
        if (i + 1 == tokens.size()) return std::nullopt;
        return tokens[i + 1].text;
    }
    return std::nullopt;
}

FieldOutcome evaluate_merge_field(MergeCursor& cursor, std::string_view text, const FieldTree& tree, std::size_t node) {
    return evaluate_at_depth(cursor, text, tree, node, 0);
}

std::optional<bool> evaluate_condition(std::span<const FieldToken> tokens) {
    // Left value, operator and right value are needed; tokens after them, such as the two texts of
    // IF, are ignored.
    if (tokens.size() < 3) return std::nullopt;
    static constexpr std::array<std::pair<std::string_view, FieldComparison>, 6> kOperators{{
        {"=", FieldComparison::Equal},
        {"<>", FieldComparison::NotEqual},
        {"<", FieldComparison::Less},
        {">", FieldComparison::Greater},
        {"<=", FieldComparison::LessOrEqual},
        {">=", FieldComparison::GreaterOrEqual},
    }};
    const auto op = std::ranges::find(kOperators, std::string_view(tokens[1].text),
                                      &std::pair<std::string_view, FieldComparison>::first);
    if (op == kOperators.end()) return std::nullopt;
    const std::string& left = tokens[0].text;
    const std::string& right = tokens[2].text;
    // Wildcards count only on the right side and only for = and <>, so "New York" = "New*" holds.
    // With the other operators the text goes to compare_field_values as it stands.
    const bool wildcards = right.find_first_of("?*") != std::string::npos;
    if (wildcards && op->second == FieldComparison::Equal) return wildcard_match(left, right);
    if (wildcards && op->second == FieldComparison::NotEqual) return !wildcard_match(left, right);
    return compare_field_values(op->second, left, right);
}

// Walks both texts once and, on a mismatch, returns to the last "*" and lets it take one more
// character. For "abcbd" and "a*bd" the star first takes nothing, and "b" fits but "c" does not
// fit "d"; the star then grows to "b" and to "bc", after which "bd" fits. Going back to the last
// star is enough, because an earlier one gains nothing by taking more.
bool wildcard_match(std::string_view text_in, std::string_view pattern_in) {
    const std::u32string text = lowered_chars(text_in);
    const std::u32string pattern = lowered_chars(pattern_in);
    std::size_t t = 0;
    std::size_t p = 0;
    std::optional<std::size_t> star;  // the pattern position after the last "*"
    std::size_t star_text = 0;  // where the text stood when it was met
    while (t < text.size()) {
        // Tested before the literal comparison, or a "*" in the text would use up the pattern's
        // star as an ordinary character.
        if (p < pattern.size() && pattern[p] == U'*') {
            star = ++p;
            star_text = t;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star) {
            p = *star;
            t = ++star_text;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    // Leftover stars match an empty run; anything else left in the pattern would need more text.
    return p == pattern.size();
}

std::string address_field_value(const MergeCursor& cursor, std::uint8_t field) {
    const auto match = cursor.field_matches->find(field);
    if (match == cursor.field_matches->end()) return {};
    // A matched heading that is no column of the list yields no column, and so an empty value.
    return std::string(trim_white_space(cursor.cell(cursor.column_for_name(match->second))));
}

FormattedAddress format_address_text(const MergeCursor& cursor, std::string_view format, bool omit_country) {
    FormattedAddress result;
    std::string out;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find("<<", at);
        if (open == std::string_view::npos) {
            out.append(format.substr(at));
            break;
        }
        out.append(format.substr(at, open - at));
        const std::size_t close = format.find(">>", open + 2);
        // A group that is never closed is copied literally to the end of the format.
        if (close == std::string_view::npos) {
            out.append(format.substr(open));
            break;
        }
        const std::string_view group = format.substr(open + 2, close - open - 2);
        at = close + 2;
        const std::size_t first = group.find('_');
        // Splits at the first two underscores: "<< _LAST0_>>" has the prefix " ", the name LAST0
        // and an empty suffix, and further underscores fall to the suffix. A group with fewer than
        // two is shown without its brackets.
        const std::size_t second = first == std::string_view::npos ? first : group.find('_', first + 1);
        if (second == std::string_view::npos) {
            out.append(group);
            continue;
        }
        const std::string_view name = group.substr(first + 1, second - first - 1);
        const std::string_view prefix = group.substr(0, first);
        const std::string_view suffix = group.substr(second + 1);
        // These carry fixed text and do not set had_value, so a greeting that holds only "Dear"
        // and a comma still counts as having no name.
        if (name == "BEFORE" || name == "AFTER") {
            out.append(prefix).append(suffix);
            continue;
        }
        const auto part = std::ranges::find(kAddressPartNames, name);
        if (part == kAddressPartNames.end()) continue;
        const auto field = static_cast<std::uint8_t>(part - kAddressPartNames.begin());
        if (field == kCountryOrRegion && omit_country) continue;
        const std::string value = address_field_value(cursor, field);
        // Spaces and line breaks kept in the prefix or suffix vanish along with the empty part.
        if (value.empty()) continue;
        out.append(prefix).append(value).append(suffix);
        result.had_value = true;
    }
    std::string lines;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] == 'n') {
            lines.push_back('\n');
            ++i;
        } else {
            lines.push_back(out[i]);
        }
    }
    // Cleans up what empty parts leave behind: without a first name " Lee" becomes "Lee", and a
    // line with no parts disappears.
    result.text = normalise_address_lines(lines);
    return result;
}

std::string greeting_text(const MergeCursor& cursor, std::span<const FieldToken> tokens) {
    const std::string format = switch_argument(tokens, 'f').value_or(default_greeting_format());
    FormattedAddress greeting = format_address_text(cursor, format, true);
    // Without a single value the salutation would stand alone, so the \e text replaces the whole
    // greeting.
    if (greeting.had_value) return std::move(greeting.text);
    return switch_argument(tokens, 'e').value_or("");
}

void collect_merge_field_names(const FieldTree& tree, std::size_t node, std::vector<std::string>& names) {
    // An explicit stack instead of recursion, so that the depth of a nest does not matter here,
    // unlike in evaluation.
    std::vector<std::size_t> pending{node};
    while (!pending.empty()) {
        const FieldNode& current = tree.nodes[pending.back()];
        pending.pop_back();
        std::string own;
        // Only the field's own text is read; nested fields are visited separately. The names in
        // both texts of an IF are therefore found, whichever of them would show.
        for (const FieldCodePiece& piece : current.pieces)
            if (!piece.nested) own.append(piece.text);
        const std::vector<FieldToken> tokens = tokenize_field_code(own);
        if (tokens.size() >= 2 && !tokens[0].quoted && equal_ignoring_ascii_case(tokens[0].text, "MERGEFIELD")) {
            const std::string key = name_key(tokens[1].text);
            // Names are compared by key, but the spelling met first is the one kept.
            if (std::ranges::none_of(names, [&](const std::string& name) { return name_key(name) == key; }))
                names.push_back(tokens[1].text);
        }
        // Depth first, in written order.
        for (auto piece = current.pieces.rbegin(); piece != current.pieces.rend(); ++piece)
            if (piece->nested) pending.push_back(*piece->nested);
    }
}

}  // namespace docx
