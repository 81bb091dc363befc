/*
 * Tests helpers that work directly on XML text: finding an element, cutting out its start tag,
 * appending a child and opening an empty tag. When a text lacks what is needed, the search gives
 * nullopt and the others return the text unchanged.
 */
#include "docx/xml/xml_elements.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using std::optional;
using std::string;

// Turns the span into its text so that the table can compare strings. The bounds use EXPECT
// because ASSERT returns without a value and cannot stand in a function that returns one.
optional<string> found(const string& text, const string& name) {
    const auto span = find_element_span(text, name);
    if (!span) return std::nullopt;
    EXPECT_LE(span->start, span->end);
    EXPECT_LE(span->end, text.size());
    return text.substr(span->start, span->end - span->start);
}

TEST(FindElementSpan, MatchesOnlyTheWholeName) {
    // The span runs to the matching end tag, so a nested element of the same name does not end it
    // early. An element never closed reaches to the end of the text, but a start tag cut off is
    // not found at all.
    const struct {
        string text, name;
        optional<string> expected;
    } cases[] = {
        {"<w:rPr/><w:r><w:t>a</w:t></w:r>", "w:r", "<w:r><w:t>a</w:t></w:r>"},
        {"<w:rPr/>text<w:r", "w:r", std::nullopt},
        {"<w:p\n w:x=\"1\"><w:p/></w:p>b", "w:p", "<w:p\n w:x=\"1\"><w:p/></w:p>"},
        {"<w:p\t/>", "w:p", "<w:p\t/>"},
        {"<w:r><w:r>a</w:r></w:r>", "w:r", "<w:r><w:r>a</w:r></w:r>"},
        {"<w:b>unclosed", "w:b", "<w:b>unclosed"},
        {"", "w:r", std::nullopt},
        {"<w:rFonts/>", "w:r", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.text, c.name), c.expected) << c.text;
}

TEST(StartTagOf, EndsAtTheFirstGreaterThanOutsideQuotes) {
    // Only the quote character that opened a value closes it, so the apostrophe in "it's" changes
    // nothing.
    const struct {
        string text, expected;
    } cases[] = {
        {"<a x=\"1>2\" y='>'>rest</a>", "<a x=\"1>2\" y='>'>"},
        {"<a x=\"it's\">b", "<a x=\"it's\">"},
        {"<a x=\"no end", "<a x=\"no end"},
        {"<a/>b", "<a/>"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(start_tag_of(c.text), c.expected) << c.text;
}

TEST(AppendChildXml, AddsTheLastChildOrLeavesTheTextAlone) {
    // A self-closing root is opened first: its "/>" becomes ">", and an end tag is supplied after
    // the child. Text behind the root stays behind it.
    const struct {
        string text, name, fragment, expected;
    } cases[] = {
        {"<?x?><Types a=\"1\" />", "Types", "<O/>", "<?x?><Types a=\"1\" ><O/></Types>"},
        {"<Types a=\"1\"><D/></Types>tail", "Types", "<O/>", "<Types a=\"1\"><D/><O/></Types>tail"},
        {"<Other/>", "Types", "<O/>", "<Other/>"},
        // A root cut off before its end tag has no place for the child.
        {"<Types><D/>", "Types", "<O/>", "<Types><D/>"},
        {"<Types>", "Types", "<O/>", "<Types>"},
        // A ">" in a quoted value does not end the tag.
        {"<Types a=\"x>y\"/>", "Types", "<O/>", "<Types a=\"x>y\"><O/></Types>"},
    };
    for (const auto& c : cases) EXPECT_EQ(append_child_xml(c.text, c.name, c.fragment), c.expected) << c.text;
}

TEST(ExpandEmptyElement, OpensOnlyAnEmptyElementTag) {
    // A lone ">" has no character before it that could be the "/", so it tests the start of the
    // text.
    const struct {
        string text, expected;
    } cases[] = {
        {"<w:rPr/>", "<w:rPr></w:rPr>"},
        {"<w:rPr w:x=\"1\" />tail", "<w:rPr w:x=\"1\" ></w:rPr>tail"},
        {"<w:rPr><w:b/></w:rPr>", "<w:rPr><w:b/></w:rPr>"},
        {">", ">"},
        {"no tag", "no tag"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand_empty_element(c.text, "w:rPr"), c.expected) << c.text;
}

}  // namespace
}  // namespace docx
