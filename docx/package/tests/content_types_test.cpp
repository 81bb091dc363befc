/*
 * Checks how entries are put into the content types part of a package. Each test builds a small
 * archive in memory, calls ensure_default_content_type or ensure_override on it, mostly twice, and
 * compares the whole text of the part with what is expected. Comparing whole texts also fixes the
 * place of a new entry and shows that the rest is kept.
 */
#include "docx/package/content_types.hpp"

#include "docx/package/package.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// Left open on purpose: cases append entries and the end tag, or leave the end tag out.
const std::string types_start = R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)";
const std::string xml_default = R"(<Default Extension="xml" ContentType="application/xml"/>)";
const std::string png_default = R"(<Default Extension="png" ContentType="image/png"/>)";

// A package with the given content types part (none when empty) and a main part.
Package package_with_types(const std::string& types) {
    // The main part is needed for from_bytes to accept the archive.
    std::vector<std::pair<std::string, std::string>> parts = {{"voru/document.xml", "<w:document/>"}};
    if (!types.empty()) parts.emplace_back("[Content_Types].xml", types);
    return Package::from_bytes(test::make_archive(parts)).value();
}

std::string types_of(const Package& package) { return package.read_part_text("[Content_Types].xml").value_or(""); }

TEST(ContentTypes, DefaultIsAddedFirstOnceForAnExtension) {
    // Pairs of the text before and after. A new Default goes directly behind the root's start tag,
    // "PNG" already covers "png", a self-closing root is opened to hold the entry, and a root that
    // is not Types stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {types_start + xml_default + "</Types>", types_start + png_default + xml_default + "</Types>"},
        {"<?xml version=\"1.0\"?>\n" + types_start + "\n</Types>",
         "<?xml version=\"1.0\"?>\n" + types_start + png_default + "\n</Types>"},
        {types_start + R"(<Default Extension="PNG" ContentType="image/png"/></Types>)",
         types_start + R"(<Default Extension="PNG" ContentType="image/png"/></Types>)"},
        {R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types" />)",
         types_start + png_default + "</Types>"},
        {"<Other/>", "<Other/>"},
    };
    for (const auto& [before, after] : cases) {
        Package package = package_with_types(before);
        ensure_default_content_type(package, "png", "image/png");
        // The second call has to find the entry the first one put in; otherwise the text would
        // hold it twice.
        ensure_default_content_type(package, "png", "image/png");
        EXPECT_EQ(types_of(package), after) << before;
    }
}

TEST(ContentTypes, OverrideIsAddedLastUnlessThePartHasOne) {
    const std::string header = R"(<Override PartName="/word/header1.xml" ContentType="h"/>)";
    // A new Override goes directly before the end tag. Part names match ignoring case, so
    // /WORD/Header1.xml already covers word/header1.xml. The third case cuts the final '>' off the
    // start tag to make a self-closing root.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {types_start + xml_default + "</Types>", types_start + xml_default + header + "</Types>"},
        {types_start + R"(<Override PartName="/WORD/Header1.xml" ContentType="h"/></Types>)",
         types_start + R"(<Override PartName="/WORD/Header1.xml" ContentType="h"/></Types>)"},
        {types_start.substr(0, types_start.size() - 1) + "/>", types_start + header + "</Types>"},
        {types_start, types_start},  // no end tag to insert before
    };
    for (const auto& [before, after] : cases) {
        Package package = package_with_types(before);
        ensure_override(package, "word/header1.xml", "h");
        ensure_override(package, "word/header1.xml", "h");
        EXPECT_EQ(types_of(package), after) << before;
    }
}

TEST(ContentTypes, ValuesAreEscapedAndRecognisedEscaped) {
    Package package = package_with_types(types_start + "</Types>");
    ensure_override(package, "word/a&b\".xml", "x/y+\"<z>\"");
    // The part's text holds the name escaped while the caller passes it plain, so the second call
    // finds the entry only if both are compared in the same form.
    ensure_override(package, "word/a&b\".xml", "x/y+\"<z>\"");
    const std::string override_ =
        R"(<Override PartName="/word/a&amp;b&quot;.xml" ContentType="x/y+&quot;&lt;z&gt;&quot;"/>)";
    EXPECT_EQ(types_of(package), types_start + override_ + "</Types>");
}

TEST(ContentTypes, MissingPartIsNotCreated) {
    Package package = package_with_types("");
    ensure_default_content_type(package, "png", "image/png");
    ensure_override(package, "word/header1.xml", "h");
    EXPECT_FALSE(package.has_part("[Content_Types].xml"));
    // Neither call may store an override, or saving would add a part the document did not have.
    EXPECT_TRUE(package.overrides().empty());
}

}  // namespace
}  // namespace docx
