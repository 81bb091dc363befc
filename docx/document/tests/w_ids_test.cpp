#include "docx/document/w_ids.hpp"

#include "docx/package/package.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <array>
#include <gtest/gtest.h>

namespace docx {
namespace {

TEST(WIds, NextIdFollowsTheLargestNumericId) {
    struct Case {
        std::string text;
        std::uint32_t first;
        std::uint32_t next;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"", 1, 1},
        {R"(<a w:id="0"/><a w:id="5"/><a w:id="x"/>)", 0, 6},
        {R"(<a w:id="+7"/><a w:id="-9"/><a w:id=""/><a w:id="12a"/><a w:id="4294967296"/>)", 0, 8},
        {R"(<a w:id="3"/><a xw:id="40"/><a w:id='50'/><a  w:id="2")", 0, 4},  // unterminated last value counts
        {R"(<a w:id="4294967294"/>)", 0, 4294967295u},
        // At the top of the range the smallest unused value is taken.
        {R"(<a w:id="0"/><a w:id="1"/><a w:id="1"/><a w:id="3"/><a w:id="4294967295"/>)", 0, 2},
        {R"(<a w:id="1"/><a w:id="4294967295"/>)", 1, 2},
        {R"(<a w:id="4294967295"/>)", 0, 0},
    };
    for (const Case& c : cases) {
        const std::array<std::string_view, 1> texts = {c.text};
        EXPECT_EQ(next_unused_w_id(texts, c.first), c.next) << c.text;
    }
}

TEST(WIds, NotesAndCommentsPartsCount) {
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const auto package =
        Package::from_bytes(
            test::make_archive({
                {"voru/document.xml", "<w:document/>"},
                {"voru/_rels/document.xml.rels",
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"" +
                     type +
                     "comments\" Target=\"comments.xml\"/>"
                     "<Relationship Id=\"rId2\" Type=\"" +
                     type +
                     "footnotes\" Target=\"missing.xml\"/>"
                     "<Relationship Id=\"rId3\" Type=\"" +
                     type +
                     "header\" Target=\"header1.xml\"/>"
                     "</Relationships>"},
                {"voru/comments.xml", R"(<w:comments><w:comment w:id="9"/></w:comments>)"},
                {"voru/header1.xml", R"(<w:hdr><w:bookmarkStart w:id="99"/></w:hdr>)"},
            }))
            .value();
    EXPECT_EQ(next_free_w_id(package, R"(<w:body><w:bookmarkStart w:id="0"/><w:ins w:id="5"/><x w:id="x"/></w:body>)"),
              10u);
    EXPECT_EQ(next_free_w_id(package, R"(<w:body><w:ins w:id="20"/></w:body>)"), 21u);

    const auto bare = Package::from_bytes(test::make_archive({{"voru/document.xml", "<w:document/>"}})).value();
    EXPECT_EQ(next_free_w_id(bare, "<w:body/>"), 0u);
}

}  // namespace
}  // namespace docx
