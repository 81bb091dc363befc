#pragma once
// Documents for the index, authorities and figures commands, and reading back the
// hidden field marks they write.

#include "docx/body/body.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/xml/utf8.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace voru::test {

// Gives the document an empty styles part, so that the commands' styles can be added.
inline void add_styles_part(docx::Document& document) {
    ASSERT_TRUE(docx::set_styles_xml(
        document, R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"></w:styles>)"));
}

// A paragraph that begins a new page.
inline std::string page_break_para(std::string_view text) {
    return "<w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
}

// A layout session showing the web layout, whose pages are not the printed ones.
struct WebViewSession {
    platform::TextSystem text;
    LayoutSession session{text};
    WebViewSession() { session.view.geometry_mode = PageGeometryMode::Web; }
};

// Whether the styles part defines the style.
inline bool has_style(const docx::Document& document, std::string_view id) {
    return docx::styles_xml(document).find("w:styleId=\"" + std::string(id) + "\"") != std::string::npos;
}

inline std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The block's text with each field instruction shown in brackets, quotes unescaped.
inline std::string marked_text(const docx::Body& body, std::size_t block) {
    const std::string xml = body.block_xml(block);
    std::string out;
    for (std::size_t at = xml.find("<w:"); at != std::string::npos; at = xml.find("<w:", at + 1)) {
        const bool text = xml.compare(at, 5, "<w:t>") == 0 || xml.compare(at, 5, "<w:t ") == 0;
        const bool instruction = xml.compare(at, 12, "<w:instrText") == 0;
        if (!text && !instruction) continue;
        const std::size_t open_end = xml.find('>', at) + 1;
        std::string content = xml.substr(open_end, xml.find("</w:", open_end) - open_end);
        for (std::size_t q = content.find("&quot;"); q != std::string::npos; q = content.find("&quot;"))
            content.replace(q, 6, "\"");
        out += instruction ? "[" + std::string(docx::trim_white_space(content)) + "]" : content;
    }
    return out;
}

}  // namespace voru::test
