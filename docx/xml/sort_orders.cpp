/*
 * Orders cell texts and index entries and splits bibliography author strings into names. Numbers
 * are read in two ways: parse_cell_number drops commas and one leading dollar sign and feeds
 * compare_cell_values, while parse_sort_number takes more marks and parentheses but checks the
 * characters before reading. Text is compared in lower case first. No function keeps state between
 * calls.
 */
#include "docx/xml/sort_orders.hpp"

#include "docx/xml/numbers.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>

namespace docx {

namespace {

std::weak_ordering as_weak(std::strong_ordering order) {
    if (order < 0) return std::weak_ordering::less;
    if (order > 0) return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

// Currency and grouping marks a cell may carry around its number.
constexpr std::array<std::string_view, 6> kIgnoredMarks = {" ", "$", "%", ",", "\u00A3", "\u20AC"};

std::string without_marks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        // Whole marks are compared because the last two take several bytes in UTF-8, the pound
        // sign two and the euro sign three; a match skips them all.
        const auto mark = std::ranges::find_if(kIgnoredMarks, [&](std::string_view m) { return rest.starts_with(m); });
        if (mark != kIgnoredMarks.end()) {
            i += mark->size();
        } else {
            kept.push_back(text[i++]);
        }
    }
    return kept;
}

bool is_sort_digit(char c) { return c >= '0' && c <= '9'; }

std::string join_words(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t i = from; i < to; ++i) {
        if (!joined.empty()) joined += ' ';
        joined += words[i];
    }
    return joined;
}

// With a comma the last name comes first: "Doe, Jane Q. R." gives last "Doe", first "Jane" and
// middle "Q. R.". Without one the final word is the last name, so a single word fills only that
// field.
Person read_person(std::string_view piece) {
    Person person;
    if (const std::size_t comma = piece.find(','); comma != std::string_view::npos) {
        person.last = trim_white_space(piece.substr(0, comma));
        const std::vector<std::string_view> words = split_at_white_space(piece.substr(comma + 1));
        if (!words.empty()) person.first = words.front();
        if (words.size() > 1) person.middle = join_words(words, 1, words.size());
        return person;
    }
    const std::vector<std::string_view> words = split_at_white_space(piece);
    if (words.empty()) return person;
    person.last = words.back();
    if (words.size() >= 2) person.first = words.front();
    if (words.size() > 2) person.middle = join_words(words, 1, words.size() - 1);
    return person;
}

}  // namespace

std::optional<double> parse_cell_number(std::string_view text) {
    std::string digits;
    for (const char c : trim_white_space(text)) {
        if (c != ',') digits += c;
    }
    std::string_view number = digits;
    if (number.starts_with('$')) number.remove_prefix(1);
    return read_double(number);
}

std::weak_ordering compare_cell_values(std::string_view a, std::string_view b) {
    const auto x = parse_cell_number(a);
    const auto y = parse_cell_number(b);
    if (x && y) {
        if (*x < *y) return std::weak_ordering::less;
        if (*x > *y) return std::weak_ordering::greater;
        return std::weak_ordering::equivalent;
    }
    // Numbers come before texts: "9", "10" and "abc" sort in that order, where plain text order
    // would put "10" first.
    if (x) return std::weak_ordering::less;
    if (y) return std::weak_ordering::greater;
    return as_weak(lower_case(a) <=> lower_case(b));
}

std::optional<double> parse_sort_number(std::string_view text) {
    std::string_view trimmed = trim_white_space(text);
    // Parentheses mark a negative amount: "(1,234.50)" gives -1234.5. The size test comes first so
    // that front and back are not called on an empty text.
    const bool negate = trimmed.size() >= 2 && trimmed.front() == '(' && trimmed.back() == ')';
    if (negate) trimmed = trimmed.substr(1, trimmed.size() - 2);
    const std::string kept = without_marks(trimmed);

    std::string_view digits = kept;
    if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
    const bool plain = std::ranges::all_of(digits, [](char c) { return is_sort_digit(c) || c == '.'; });
    // The test for plain characters holds for an empty text too, so the second one is what turns
    // away "", "+" and ".". A percent sign was only dropped: "50%" is 50.
    if (!plain || std::ranges::none_of(digits, is_sort_digit)) return std::nullopt;
    // What the checks above let through and still does not read: more than one point.
    const auto value = read_double(kept);
    if (!value) return std::nullopt;
    return negate ? -*value : *value;
}

bool compare_index_entries(std::string_view a, std::string_view b) {
    const std::strong_ordering folded = lower_case(a) <=> lower_case(b);
    // Entries equal but for case fall back to byte order, so "Apple" comes before "apple" and
    // different entries do not tie.
    if (folded != 0) return folded < 0;
    return a < b;
}

AuthorList parse_bibliography_authors(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no ";" left, min turns npos into the text's end; start then passes the size and the
        // loop stops. Blank pieces are dropped.
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (const std::string_view piece = trim_white_space(text.substr(start, end - start)); !piece.empty()) {
            pieces.push_back(piece);
        }
        start = end + 1;
    }
    AuthorList authors;
    // One piece with no comma counts as an organisation: "Jane Doe" alone becomes the corporate
    // author, while "Jane Doe; John Roe" gives two persons.
    if (pieces.size() == 1 && pieces.front().find(',') == std::string_view::npos) {
        authors.corporate = pieces.front();
        return authors;
    }
    for (const std::string_view piece : pieces) authors.persons.push_back(read_person(piece));
    return authors;
}

}  // namespace docx
