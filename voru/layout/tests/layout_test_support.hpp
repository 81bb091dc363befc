#pragma once
// A headless text system, a layout session over it and paragraphs parsed from XML.

#include "docx/body/body.hpp"
#include "docx/styles/styles.hpp"
#include "platform/text_format.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/tables/table_layout.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace voru::test {

inline constexpr std::string_view kNoStyles = "<w:styles/>";

// A body parsed from the XML of its blocks.
inline docx::Body body_of(const std::string& blocks) {
    auto body = docx::Body::parse(docx::fragment_document(blocks));
    EXPECT_TRUE(body.has_value()) << blocks;
    return body ? *std::move(body) : docx::Body{};
}

// An inline or anchored drawing run of cx by cy EMU.
inline std::string drawing_run(bool is_inline, long cx, long cy, const std::string& rpr = "") {
    const std::string element = is_inline ? "wp:inline" : "wp:anchor";
    return "<w:r>" + rpr + "<w:drawing><" + element + "><wp:extent cx=\"" + std::to_string(cx) + "\" cy=\"" +
           std::to_string(cy) + "\"/><a:graphic><a:graphicData><pic:pic/></a:graphicData></a:graphic></" + element +
           "></w:drawing></w:r>";
}

class LayoutTest : public ::testing::Test {
protected:
    platform::TextSystem text;
    LayoutSession session{text};
    docx::Styles styles = docx::Styles::parse(kNoStyles);
};

// A galley of `piece` in the session's regular face at 16 px.
inline std::shared_ptr<const platform::Galley> galley_of(platform::TextSystem& text, const LayoutSession& session,
                                                         std::string_view piece) {
    platform::TextFormat format;
    format.family = session.families.regular;
    format.size = 16;
    platform::LayoutJob job;
    job.append(piece, 0, format);
    return text.layout(std::move(job));
}

// A table of two rows whose first has an exact height of 20 pt and five lines of text,
// more than fit in it, laid out 600 px wide.
inline TableLayout table_with_an_overflowing_exact_row(LayoutSession& session) {
    std::string lines;
    for (int i = 0; i < 5; ++i) lines += "<w:p><w:r><w:t>line " + std::to_string(i) + "</w:t></w:r></w:p>";
    auto table = docx::Table::parse(
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:trPr><w:trHeight w:val=\"400\" "
        "w:hRule=\"exact\"/></w:trPr><w:tc>" +
        lines + "</w:tc></w:tr><w:tr><w:tc><w:p><w:r><w:t>next</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
    EXPECT_TRUE(table.has_value());
    return table ? layout_table(session, docx::Styles::parse(kNoStyles), *table, 600) : TableLayout{};
}

}  // namespace voru::test
