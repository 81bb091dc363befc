#pragma once
// Documents for the painter tests: a package whose main part holds the given body XML.

#include "docx/document/document.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace voru::test {

// `parts` follow the main part word/document.xml in the package.
inline docx::Document document_with_body(const std::string& blocks, const std::string& before_body = "",
                                         const std::vector<std::pair<std::string, std::string>>& parts = {}) {
    using namespace docx::test;
    std::vector<std::pair<std::string, std::string>> all{
        {"[Content_Types].xml", content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" +
                                  before_body + "<w:body>" + blocks + "</w:body></w:document>"},
    };
    all.insert(all.end(), parts.begin(), parts.end());
    auto document = docx::Document::open(make_archive(all));
    EXPECT_TRUE(document);
    return *std::move(document);
}

}  // namespace voru::test
