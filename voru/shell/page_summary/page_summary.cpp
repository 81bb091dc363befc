/*
 * Splits the text into views of its words and joins the two ends into one line; the views need the
 * text to stay alive meanwhile.
 */
#include "voru/shell/page_summary/page_summary.hpp"

#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <span>
#include <vector>

namespace voru {

namespace {

std::string join(std::span<const std::string_view> words) {
    std::string out;
    for (std::string_view word : words) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

}  // namespace

std::string page_summary_line(std::size_t number, std::string_view text) {
    const std::vector<std::string_view> words = docx::split_at_white_space(text);
    const std::span<const std::string_view> all(words);
    // Both counts are capped because a span can't give more words than it has. Three words
    // therefore appear whole on both sides.
    const std::size_t first = std::min<std::size_t>(words.size(), 8);
    const std::size_t last = std::min<std::size_t>(words.size(), 6);
    return std::to_string(number) + '\t' + join(all.first(first)) + " ... " + join(all.last(last)) + '\n';
}

}  // namespace voru
