/*
 * Proposes a replacement among the candidate styles for each used style that is not a candidate
 * itself. next_style_match is called repeatedly on one iteration object, which holds the position,
 * until it returns nullopt. Names are compared by a key that ignores case, spaces and punctuation.
 */
#include "voru/editor/text/style_matching.hpp"

#include "docx/xml/entities.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace voru {

namespace {

// The first candidate whose name has exactly this key.
std::string candidate_with_key(std::span<const StyleCandidate> candidates, std::string_view key) {
    for (const StyleCandidate& candidate : candidates)
        if (alnum_lowercase_key(candidate.name) == key) return candidate.id;
    return {};
}

// Tries an exact key first, then the last digit of a heading name, then "title". "myheading2"
// falls back to "heading2". A heading with a digit never goes on to the title test, and an empty
// result means no match.
std::string match_for(const StyleMatchIteration& iteration, std::string_view key) {
    if (std::string found = candidate_with_key(iteration.candidates, key); !found.empty()) return found;
    const auto last_digit = std::find_if(key.rbegin(), key.rend(), [](char c) { return c >= '0' && c <= '9'; });
    if (last_digit != key.rend() && key.find("heading") != std::string_view::npos)
        return candidate_with_key(iteration.candidates, std::string("heading") + *last_digit);
    if (key.find("title") != std::string_view::npos) return candidate_with_key(iteration.candidates, "title");
    return {};
}

}  // namespace

// Character references are decoded first, so their letters do not end up in the key. "Heading 1"
// gives "heading1".
std::string alnum_lowercase_key(std::string_view name) {
    const std::string decoded = docx::decode_references(name, {});
    std::string kept;
    for (std::size_t at = 0; at < decoded.size();) {
        const std::size_t start = at;
        if (docx::is_alphanumeric(docx::next_char_or_replacement(decoded, at))) kept.append(decoded, start, at - start);
    }
    return docx::lower_case(kept);
}

std::optional<StyleMatch> next_style_match(StyleMatchIteration& iteration) {
    while (iteration.next < iteration.used_ids.size()) {
        // The position moves on before the candidate test, so skipped ids are not visited again.
        const std::string& id = iteration.used_ids[iteration.next++];
        const bool is_candidate = std::any_of(iteration.candidates.begin(), iteration.candidates.end(),
                                              [&](const StyleCandidate& candidate) { return candidate.id == id; });
        if (is_candidate) continue;
        const std::optional<std::size_t> style = iteration.styles.find(id);
        // An id with no style definition stands in for its own name.
        const std::string& name = style ? iteration.styles.styles[*style].name : id;
        return StyleMatch{id, match_for(iteration, alnum_lowercase_key(name))};
    }
    return std::nullopt;
}

}  // namespace voru
