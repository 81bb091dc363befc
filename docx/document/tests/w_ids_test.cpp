/*
 * Checks the choice of a free w:id on small in-memory packages whose parts hold known ids,
 * comparing the result with the highest id that should count.
 */
#include "docx/document/w_ids.hpp"

#include "docx/package/package.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// The comments part holds 9 and the header 99, while the footnotes relationship points at a part
// that is not in the archive, which must be passed over without an error.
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
    // The comments part's 9 beats the body's 5, giving 10. The header's 99 and the non-numeric id
    // have no effect.
    EXPECT_EQ(next_free_w_id(package, R"(<w:body><w:bookmarkStart w:id="0"/><w:ins w:id="5"/><x w:id="x"/></w:body>)"),
              10u);
    // Here the body holds the highest id.
    EXPECT_EQ(next_free_w_id(package, R"(<w:body><w:ins w:id="20"/></w:body>)"), 21u);

    const auto bare = Package::from_bytes(test::make_archive({{"voru/document.xml", "<w:document/>"}})).value();
    // With no ids at all, numbering starts at 0.
    EXPECT_EQ(next_free_w_id(bare, "<w:body/>"), 0u);
}

}  // namespace
}  // namespace docx
