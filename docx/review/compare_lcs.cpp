// Word tokens and the longest common subsequence used by the comparison.

#include "docx/review/compare.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace docx {

namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
using Items = std::span<const std::string_view>;

// The largest middle solved with a full table: 16 MiB of counts.
constexpr std::size_t kTableCells = std::size_t{4} << 20;
// Splitting on unique items nests no deeper than this.
constexpr int kMaxSplitDepth = 48;

// Exact LCS of a[a0, a1) and b[b0, b1) with a count table. On a tie the original side
// steps first, so a deletion comes before an insertion.
void table_lcs(Items a, Items b, std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, Pairs& out) {
    const std::size_t n = a1 - a0;
    const std::size_t m = b1 - b0;
    const std::size_t width = m + 1;
    std::vector<std::uint32_t> table((n + 1) * width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return table[i * width + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = a[a0 + i] == b[b0 + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (a[a0 + i] == b[b0 + j]) {
            out.emplace_back(a0 + i, b0 + j);
            ++i;
            ++j;
        } else if (at(i + 1, j) < at(i, j + 1)) {
            ++j;
        } else {
            ++i;
        }
    }
}

// Items that occur exactly once in each range, as (a index, b index) in a order,
// reduced to the longest run increasing in b.
Pairs unique_anchors(Items a, Items b, std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    struct Seen {
        std::size_t in_a = 0;
        std::size_t in_b = 0;
        std::size_t a_index = 0;
        std::size_t b_index = 0;
    };
    std::unordered_map<std::string_view, Seen> seen;
    for (std::size_t i = a0; i < a1; ++i) {
        Seen& s = seen[a[i]];
        ++s.in_a;
        s.a_index = i;
    }
    for (std::size_t j = b0; j < b1; ++j) {
        auto found = seen.find(b[j]);
        if (found == seen.end()) continue;
        ++found->second.in_b;
        found->second.b_index = j;
    }
    Pairs candidates;
    for (const auto& [key, s] : seen)
        if (s.in_a == 1 && s.in_b == 1) candidates.emplace_back(s.a_index, s.b_index);
    std::sort(candidates.begin(), candidates.end());
    // Longest increasing subsequence in b by patience sorting.
    std::vector<std::size_t> tails;  // candidate index ending the best run of each length
    std::vector<std::size_t> previous(candidates.size(), SIZE_MAX);
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        auto pos = std::lower_bound(tails.begin(), tails.end(), candidates[k].second,
                                    [&](std::size_t t, std::size_t value) { return candidates[t].second < value; });
        if (pos != tails.begin()) previous[k] = *(pos - 1);
        if (pos == tails.end())
            tails.push_back(k);
        else
            *pos = k;
    }
    Pairs anchors;
    for (std::size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = previous[k])
        anchors.push_back(candidates[k]);
    std::reverse(anchors.begin(), anchors.end());
    return anchors;
}

void lcs_range(Items a, Items b, std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, int depth,
               Pairs& out) {
    while (a0 < a1 && b0 < b1 && a[a0] == b[b0]) out.emplace_back(a0++, b0++);
    std::size_t common_end = 0;
    while (a0 < a1 && b0 < b1 && a[a1 - 1] == b[b1 - 1]) {
        --a1;
        --b1;
        ++common_end;
    }
    if (a0 < a1 && b0 < b1) {
        const std::size_t n = a1 - a0;
        const std::size_t m = b1 - b0;
        if (n <= kTableCells / m) {
            table_lcs(a, b, a0, a1, b0, b1, out);
        } else if (depth < kMaxSplitDepth) {
            // Too large for a table: match items unique to both sides and solve the
            // pieces between them. Without any, the middle stays unmatched.
            std::size_t i = a0;
            std::size_t j = b0;
            for (const auto& [ai, bj] : unique_anchors(a, b, a0, a1, b0, b1)) {
                lcs_range(a, b, i, ai, j, bj, depth + 1, out);
                out.emplace_back(ai, bj);
                i = ai + 1;
                j = bj + 1;
            }
            if (i != a0) lcs_range(a, b, i, a1, j, b1, depth + 1, out);
        }
    }
    for (std::size_t k = 0; k < common_end; ++k) out.emplace_back(a1 + k, b1 + k);
}

}  // namespace

std::vector<std::string_view> word_tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    std::size_t at = 0;
    bool after_space = false;
    while (at < text.size()) {
        const std::size_t here = at;
        const bool space = is_white_space(next_char_or_replacement(text, at));
        if (!space && after_space && here > start) {
            tokens.push_back(text.substr(start, here - start));
            start = here;
        }
        after_space = space;
    }
    if (start < text.size()) tokens.push_back(text.substr(start));
    return tokens;
}

std::vector<std::pair<std::size_t, std::size_t>> lcs_pairs(std::span<const std::string_view> a,
                                                           std::span<const std::string_view> b) {
    Pairs out;
    lcs_range(a, b, 0, a.size(), 0, b.size(), 0, out);
    return out;
}

}  // namespace docx
