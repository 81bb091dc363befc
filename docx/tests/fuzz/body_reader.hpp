#pragma once
// One input parsed as a main document part, and written back: an unchanged body
// writes its source exactly, and with every paragraph written anew it parses again
// into as many blocks.
// The libFuzzer target calls it, and so does the unit test that replays the
// committed corpus. A broken invariant aborts.

#include "docx/body/body.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx::fuzz {

inline void check_body(bool holds) {
    if (!holds) std::abort();
}

inline void run_body(std::string_view input) {
    const auto body = Body::parse(input);
    if (!body) return;
    check_body(!body->is_changed());
    const std::string xml = body->to_xml();
    check_body(xml == body->source());
    std::vector<std::pair<std::size_t, std::string>> rewritten;
    for (std::size_t i = 0; i < body->blocks.size(); ++i) {
        if (const Paragraph* paragraph = body->blocks[i]->paragraph()) rewritten.emplace_back(i, paragraph->to_xml());
    }
    const auto again = Body::parse(body->to_xml(rewritten));
    check_body(again && again->blocks.size() == body->blocks.size());
}

}  // namespace docx::fuzz
