#pragma once
// Accepting or rejecting every tracked insertion and deletion of a document text, as
// a reader of the saved file would, and the visible text of each block afterwards.

#include "docx/body/body.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace docx::test {

namespace tracked_detail {

inline bool is_tag(std::string_view xml, std::size_t at, std::string_view name) {
    if (xml.substr(at, name.size() + 1) != "<" + std::string(name)) return false;
    const char after = at + name.size() + 1 < xml.size() ? xml[at + name.size() + 1] : '\0';
    return after == ' ' || after == '>' || after == '/';
}

// The text with every `name` element removed, or (keep_content) only its tags.
inline std::string drop_elements(std::string_view xml, std::string_view name, bool keep_content) {
    std::string out;
    const std::string close = "</" + std::string(name) + ">";
    std::size_t depth = 0;
    std::size_t at = 0;
    while (at < xml.size()) {
        if (is_tag(xml, at, name)) {
            const std::size_t gt = xml.find('>', at);
            if (xml[gt - 1] != '/') ++depth;
            at = gt + 1;
        } else if (depth > 0 && xml.substr(at, close.size()) == close) {
            --depth;
            at += close.size();
        } else {
            if (depth == 0 || keep_content) out += xml[at];
            ++at;
        }
    }
    return out;
}

inline std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace tracked_detail

// Accept all: deleted content goes, inserted content stays without its w:ins.
inline std::string accept_all(std::string_view xml) {
    return tracked_detail::drop_elements(tracked_detail::drop_elements(xml, "w:del", false), "w:ins", true);
}

// Reject all: inserted content goes (with deletions nested in it), deleted content
// comes back as text and field instructions.
inline std::string reject_all(std::string_view xml) {
    std::string out = tracked_detail::drop_elements(tracked_detail::drop_elements(xml, "w:ins", false), "w:del", true);
    out = tracked_detail::replace_all(std::move(out), "<w:delText", "<w:t");
    out = tracked_detail::replace_all(std::move(out), "</w:delText>", "</w:t>");
    out = tracked_detail::replace_all(std::move(out), "<w:delInstrText", "<w:instrText");
    return tracked_detail::replace_all(std::move(out), "</w:delInstrText>", "</w:instrText>");
}

// A block's text: a paragraph's run texts joined, or an element's display text.
inline std::string block_text(const Body& body, std::size_t i) {
    if (i >= body.blocks.size()) return "<no block>";
    if (const ElementBlock* element = body.blocks[i]->element()) return element->text;
    std::string text;
    for (const Run& run : body.blocks[i]->paragraph()->runs) text += run.text;
    return text;
}

// The text of every block of a document text.
inline std::vector<std::string> block_texts(std::string_view xml) {
    auto body = Body::parse(xml);
    EXPECT_TRUE(body) << (body ? "" : body.error());
    std::vector<std::string> texts;
    if (body)
        for (std::size_t i = 0; i < body->blocks.size(); ++i) texts.push_back(block_text(*body, i));
    return texts;
}

}  // namespace docx::test
