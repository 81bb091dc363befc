#include "docx/xml/element_ends.hpp"

#include "docx/xml/lexer.hpp"

#include <algorithm>
#include <cstring>

namespace docx {

namespace {

bool ends_element_name(char c) { return is_xml_space(c) || c == '/' || c == '>'; }

// `text.find(part, from)` through memmem, which skips ahead by more than one
// character at a time: a search led by a single character would stop at every tag.
std::size_t find_from(std::string_view text, std::string_view part, std::size_t from) {
    if (from > text.size()) return std::string_view::npos;
    const void* hit = memmem(text.data() + from, text.size() - from, part.data(), part.size());
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
}

}  // namespace

ElementEnds::ElementEnds(std::string_view source, std::string_view name) : source_(source), name_(name) {}

ElementEnds::End ElementEnds::end_of(std::size_t start) {
    if (!built_) build();
    auto it = std::lower_bound(ends_.begin(), ends_.end(), start,
                               [](const auto& entry, std::size_t at) { return entry.first < at; });
    if (it != ends_.end() && it->first == start) return it->second;
    // Not a start tag this scan saw: fall back to a scan from there.
    return End{element_end(source_, start, name_), Kind::Closed};
}

void ElementEnds::build() {
    if (built_) return;
    built_ = true;
    constexpr auto npos = std::string_view::npos;
    std::vector<std::size_t> open;
    auto finish_open = [&](Kind kind) {
        for (std::size_t start : open) ends_.push_back({start, End{source_.size(), kind}});
        open.clear();
    };
    // Every start and end tag of the name holds the name itself: one search for it
    // finds both, and the characters around each hit tell which it is. Tags are read
    // from `at` on, so a hit inside a tag already read counts for nothing.
    std::size_t at = 0;
    for (std::size_t hit = find_from(source_, name_, 0); hit != npos;
         hit = find_from(source_, name_, std::max(hit + 1, at))) {
        const std::size_t after = hit + name_.size();
        if (hit >= at + 1 && source_[hit - 1] == '<') {
            const std::size_t o = hit - 1;
            if (after >= source_.size() || !ends_element_name(source_[after])) continue;
            const std::size_t gt = source_.find('>', after);
            if (gt == npos) {
                finish_open(Kind::Unclosed);
                break;
            }
            if (source_[gt - 1] == '/')
                ends_.push_back({o, End{gt + 1, Kind::Closed}});
            else
                open.push_back(o);
            at = gt + 1;
        } else if (hit >= at + 2 && source_[hit - 1] == '/' && source_[hit - 2] == '<' && after < source_.size() &&
                   source_[after] == '>') {
            if (!open.empty()) {
                ends_.push_back({open.back(), End{after + 1, Kind::Closed}});
                open.pop_back();
            }
            at = after + 1;
        }
    }
    finish_open(Kind::NoEnd);
    std::sort(ends_.begin(), ends_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace docx
