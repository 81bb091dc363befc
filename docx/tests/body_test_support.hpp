#pragma once
// Building small documents and reading bodies back in tests of the body edits.

#include "docx/body/body.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace docx::test {

inline constexpr std::string_view kDocumentHead =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
inline constexpr std::string_view kDocumentTail = R"(<w:sectPr><w:pgSz w:w="11906"/></w:sectPr></w:body></w:document>)";

// A whole document text around the given body content.
inline std::string document(std::string_view content) {
    std::string text(kDocumentHead);
    text.append(content).append(kDocumentTail);
    return text;
}

inline Body parse_ok(std::string_view text) {
    auto body = Body::parse(text);
    EXPECT_TRUE(body) << (body ? "" : body.error());
    return body ? std::move(*body) : Body{};
}

inline Body body_of(std::string_view content) { return parse_ok(document(content)); }

// A paragraph's runs as text, each run's text between bars and an object as {text}:
// "|He|llo|" or "|a|{1}|".
inline std::string runs_text(const std::vector<Run>& runs) {
    std::string out = "|";
    for (const Run& run : runs) {
        if (run.raw)
            out.append("{").append(run.text).append("}|");
        else
            out.append(run.text).append("|");
    }
    return out;
}

inline const Paragraph& paragraph_of(const Body& body, std::size_t i) {
    const Paragraph* paragraph = i < body.blocks.size() ? body.blocks[i]->paragraph() : nullptr;
    EXPECT_NE(paragraph, nullptr) << "block " << i << " is not a paragraph";
    static const Paragraph none;
    return paragraph ? *paragraph : none;
}

// The runs of paragraph `i` as runs_text gives them.
inline std::string runs_of(const Body& body, std::size_t i) { return runs_text(paragraph_of(body, i).runs); }

// The body written and read again: whatever an edit did must survive a save.
inline Body reparsed(const Body& body) { return parse_ok(body.to_xml()); }

}  // namespace docx::test
