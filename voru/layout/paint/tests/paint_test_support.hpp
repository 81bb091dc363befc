#pragma once
// Documents for the painter tests: a package whose main part holds the given body XML.

#include "docx/document/document.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru::test {

inline docx::Document document_with_body(const std::string& blocks, const std::string& before_body = "") {
    using namespace docx::test;
    auto document = docx::Document::open(make_archive({
        {"[Content_Types].xml", content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" +
                                  before_body + "<w:body>" + blocks + "</w:body></w:document>"},
    }));
    EXPECT_TRUE(document);
    return *std::move(document);
}

}  // namespace voru::test
