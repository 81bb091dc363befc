/*
 * Turns a number into the text shown for it. format_num picks the form and checks the range first,
 * so roman and letters can rely on a value from 1 to max_spelled_number.
 */
#include "docx/lists/format_num.hpp"

#include <array>
#include <utility>

namespace docx {

namespace {

std::string roman(std::int64_t value, bool upper) {
    static constexpr std::array<std::pair<std::int64_t, std::string_view>, 13> pairs{{
        {1000, "m"},
        {900, "cm"},
        {500, "d"},
        {400, "cd"},
        {100, "c"},
        {90, "xc"},
        {50, "l"},
        {40, "xl"},
        {10, "x"},
        {9, "ix"},
        {5, "v"},
        {4, "iv"},
        {1, "i"},
    }};
    std::string out;
    // Takes the largest amount that still fits until nothing is left. The table must stay in
    // falling order and hold the subtractive pairs: 1994 gives m, cm, xc, iv.
    for (const auto& [amount, letters] : pairs) {
        for (; value >= amount; value -= amount) out.append(letters);
    }
    if (upper)
        for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// 28 gives 27 / 26 + 1 = 2 repeats of the letter at offset 27 % 26 = 1, so "bb". Counting from
// value - 1 keeps 26 a single "z".
std::string letters(std::int64_t value, char first) {
    const auto repeats = static_cast<std::size_t>((value - 1) / 26 + 1);
    return std::string(repeats, static_cast<char>(first + (value - 1) % 26));
}

}  // namespace

std::string format_num(std::int64_t value, std::string_view format) {
    if (format == "none" || format == "bullet") return {};
    const bool spelled =
        format == "lowerRoman" || format == "upperRoman" || format == "lowerLetter" || format == "upperLetter";
    if (spelled && value < 1) return {};
    if (spelled && value <= max_spelled_number) {
        if (format == "lowerRoman" || format == "upperRoman") return roman(value, format == "upperRoman");
        return letters(value, format == "lowerLetter" ? 'a' : 'A');
    }
    if (format == "decimalZero" && value >= 0 && value <= 9) {
        std::string out = "0";
        out.push_back(static_cast<char>('0' + value));
        return out;
    }
    return std::to_string(value);
}

}  // namespace docx
