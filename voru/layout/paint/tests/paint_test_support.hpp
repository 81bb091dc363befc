#pragma once
// Documents for the painter tests: a package whose main part holds the given body XML.

#include "docx/document/document.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace voru::test {

// The properties of an A4 section with margins of 72 pt (1440 twips) all round.
inline constexpr char kA4Section[] =
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" )"
    R"(w:left="1440" w:header="708" w:footer="708"/></w:sectPr>)";

// The bytes of a package whose main part word/document.xml holds `blocks`; `parts`
// follow it.
inline std::vector<std::uint8_t> package_with_body(const std::string& blocks, const std::string& before_body = "",
                                                   const std::vector<std::pair<std::string, std::string>>& parts = {}) {
    using namespace docx::test;
    std::vector<std::pair<std::string, std::string>> all{
        {"[Content_Types].xml", content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" +
                                  before_body + "<w:body>" + blocks + "</w:body></w:document>"},
    };
    all.insert(all.end(), parts.begin(), parts.end());
    return make_archive(all);
}

inline docx::Document document_with_body(const std::string& blocks, const std::string& before_body = "",
                                         const std::vector<std::pair<std::string, std::string>>& parts = {}) {
    auto document = docx::Document::open(package_with_body(blocks, before_body, parts));
    EXPECT_TRUE(document);
    return *std::move(document);
}

}  // namespace voru::test
