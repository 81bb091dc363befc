#include "docx/xml/element_ends.hpp"

#include "docx/xml/lexer.hpp"

#include <algorithm>

namespace docx {

namespace {

bool ends_element_name(char c) { return is_xml_space(c) || c == '/' || c == '>'; }

}  // namespace

ElementEnds::ElementEnds(std::string_view source, std::string_view name) : source_(source), name_(name) {
    open_.append("<").append(name);
    close_.append("</").append(name).append(">");
}

ElementEnds::End ElementEnds::end_of(std::size_t start) {
    if (!built_) build();
    auto it = std::lower_bound(ends_.begin(), ends_.end(), start,
                               [](const auto& entry, std::size_t at) { return entry.first < at; });
    if (it != ends_.end() && it->first == start) return it->second;
    // Not a start tag this scan saw: fall back to a scan from there.
    return End{element_end(source_, start, name_), Kind::Closed};
}

void ElementEnds::build() {
    built_ = true;
    constexpr auto npos = std::string_view::npos;
    std::vector<std::size_t> open;
    std::size_t at = 0;
    std::size_t next_open = source_.find(open_);
    std::size_t next_close = source_.find(close_);
    auto finish_open = [&](Kind kind) {
        for (std::size_t start : open) ends_.push_back({start, End{source_.size(), kind}});
        open.clear();
    };
    while (next_open != npos || next_close != npos) {
        if (next_open < next_close) {
            const std::size_t o = next_open;
            const std::size_t after = o + open_.size();
            if (after >= source_.size() || !ends_element_name(source_[after])) {
                next_open = source_.find(open_, o + 1);
                continue;
            }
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
        } else {
            const std::size_t c = next_close;
            if (!open.empty()) {
                ends_.push_back({open.back(), End{c + close_.size(), Kind::Closed}});
                open.pop_back();
            }
            at = c + close_.size();
        }
        if (next_open != npos && next_open < at) next_open = source_.find(open_, at);
        if (next_close != npos && next_close < at) next_close = source_.find(close_, at);
    }
    finish_open(Kind::NoEnd);
    std::sort(ends_.begin(), ends_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace docx
