#pragma once
// Small packages built from part texts, for tests of related parts and settings.

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx::test {

inline const std::string relationship_type_base =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

inline std::string rels_part(std::string_view relationships) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    text.append(relationships).append("</Relationships>");
    return text;
}

// A Relationship element of a type of the transitional family.
inline std::string relationship(std::string_view id, std::string_view kind, std::string_view target,
                                std::string_view extra = "") {
    std::string text = "<Relationship Id=\"";
    text.append(id).append("\" Type=\"").append(relationship_type_base).append(kind);
    text.append("\" Target=\"").append(target).append("\"").append(extra).append("/>");
    return text;
}

inline const std::string content_types_part =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";

// A package whose main part `main_part` is named by the package relationships, with
// a content types part and then `parts` in order.
inline Package package_with(std::string_view main_part, std::vector<std::pair<std::string, std::string>> parts) {
    std::string target = "/";
    target.append(main_part);
    parts.insert(parts.begin(), {{"[Content_Types].xml", content_types_part},
                                 {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", target))},
                                 {std::string(main_part), "<w:document/>"}});
    auto package = Package::from_bytes(make_archive(parts));
    EXPECT_TRUE(package) << package.error().fmt();
    return std::move(package).value();
}

// The fixture `file` with some parts' bytes replaced, saved and opened again, so that
// the replaced parts come from the file like every other part.
inline Package fixture_with(const std::string& file, const std::vector<std::pair<std::string, std::string>>& replaced) {
    auto package = Package::from_bytes(read_test_file(file));
    EXPECT_TRUE(package) << file;
    for (const auto& [name, text] : replaced) package->set_part_text(name, text);
    auto bytes = package->write_zip();
    EXPECT_TRUE(bytes);
    auto reopened = Package::from_bytes(std::move(bytes).value());
    EXPECT_TRUE(reopened) << reopened.error().fmt();
    return std::move(reopened).value();
}

// The first relationship in a relationships part whose type is `kind` in either family.
inline std::optional<Relationship> first_relationship_of_type(std::string_view rels_text, std::string_view kind) {
    for (Relationship& relationship : parse_relationships(rels_text))
        if (is_relationship_type(relationship.type, kind)) return std::move(relationship);
    return std::nullopt;
}

inline std::string part_text(const Package& package, std::string_view name) {
    const auto text = package.read_part_text(name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

}  // namespace docx::test
