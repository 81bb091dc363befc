#pragma once
// A new document whose body is given, for the reference edits.

#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace docx::test {

inline Document document_with_body(std::string_view content) {
    auto opened = Document::open(blank_docx());
    EXPECT_TRUE(opened) << (opened ? "" : opened.error().fmt());
    Document doc = std::move(*opened);
    EXPECT_TRUE(doc.body.adopt_xml(document(content)));
    return doc;
}

}  // namespace docx::test
