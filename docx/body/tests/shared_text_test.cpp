/*
 * Checks that a shared text reads like the string it was made from, and that equal texts can end
 * up in one allocation. Contents alone cannot show sharing, so those tests compare data()
 * pointers. The first tests make texts directly, the next two go through Body::parse to find the
 * same sharing in runs and paragraph styles, and the last covers the optional form, where an empty
 * text and no text have to stay apart.
 */
#include "docx/body/shared_text.hpp"

#include "docx/body/body.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

TEST(SharedText, ReadsAndComparesAsTheTextItWasGiven) {
    // Lengths from nothing to 600 bytes go through construction, assignment, copying and
    // interning, so that no way of making a text depends on its size.
    const std::string texts[] = {"", "<w:r>", "<w:rPr><w:b/></w:rPr>", std::string(600, 'x')};
    for (const std::string& text : texts) {
        const SharedText shared(text);
        SharedText assigned;
        assigned = text;
        const SharedText copy = shared;
        EXPECT_EQ(shared.view(), text);
        EXPECT_EQ(shared.size(), text.size());
        EXPECT_EQ(shared.empty(), text.empty());
        EXPECT_EQ(assigned, shared);
        EXPECT_EQ(copy, text);
        EXPECT_EQ(SharedText::interned(text), text);
        EXPECT_EQ("[" + shared + "]", "[" + text + "]");
        // One more byte has to break equality, for the empty text too, which is compared with "y"
        // here.
        EXPECT_NE(shared, text + "y");
    }
}

TEST(SharedText, EqualShortTextsInternedShareOneAllocation) {
    const std::string rpr = "<w:rPr><w:i/></w:rPr>";
    const SharedText first = SharedText::interned(rpr);
    // The temporary string has a buffer of its own, so equal pointers below can only come from
    // interning.
    const SharedText second = SharedText::interned(std::string(rpr));
    EXPECT_EQ(first.data(), second.data());
    EXPECT_EQ(SharedText::interned("<w:r>").data(), docx::Run().start_tag.data());
    // A text made directly has an allocation of its own, and a copy shares it.
    const SharedText own(rpr);
    EXPECT_NE(own.data(), first.data());
    EXPECT_EQ(SharedText(own).data(), own.data());
}

TEST(SharedText, ParsedRunsShareTheirStartTagsAndProperties) {
    auto body =
        Body::parse(R"(<w:document><w:body><w:p><w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t></w:r>)"
                    R"(<w:r w:rsidR="1"><w:t>b</w:t></w:r></w:p>)"
                    R"(<w:p><w:r w:rsidR="1"><w:rPr><w:b/></w:rPr><w:t>c</w:t></w:r></w:p></w:body></w:document>)");
    ASSERT_TRUE(body);
    const std::vector<docx::Run>& first = body->blocks[0]->paragraph()->runs;
    const std::vector<docx::Run>& second = body->blocks[1]->paragraph()->runs;
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u);
    // The two w:rPr texts stand in different paragraphs, so sharing has to reach across the whole
    // body and not just one paragraph.
    EXPECT_EQ(first[0].rpr.data(), second[0].rpr.data());
    EXPECT_EQ(first[1].start_tag.data(), second[0].start_tag.data());
    // Sharing must leave no trace in the output: the parsed body still writes the bytes it was
    // read from.
    EXPECT_EQ(body->to_xml(), body->source());
}

TEST(SharedText, ParsedParagraphsShareTheirStyles) {
    auto body = Body::parse(R"(<w:document><w:body><w:p><w:pPr><w:pStyle w:val="Quote"/></w:pPr></w:p>)"
                            R"(<w:p><w:pPr><w:pStyle w:val="Quote"/><w:jc w:val="center"/></w:pPr></w:p>)"
                            R"(<w:p><w:pPr><w:pStyle w:val=""/></w:pPr></w:p><w:p/></w:body></w:document>)");
    ASSERT_TRUE(body);
    ASSERT_EQ(body->blocks.size(), 4u);
    const OptionalSharedText& first = body->blocks[0]->paragraph()->style;
    const OptionalSharedText& second = body->blocks[1]->paragraph()->style;
    EXPECT_EQ(first, "Quote");
    EXPECT_EQ(first->data(), second->data());
    // A w:val of "" is a style that is present and empty, while the bare w:p after it has none at
    // all.
    EXPECT_EQ(body->blocks[2]->paragraph()->style, "");
    EXPECT_EQ(body->blocks[3]->paragraph()->style, std::nullopt);
}

TEST(OptionalSharedText, TellsAnEmptyTextFromNone) {
    OptionalSharedText none;
    OptionalSharedText empty = "";
    OptionalSharedText xml = std::string("<w:bookmarkEnd w:id=\"1\"/>");
    EXPECT_FALSE(none);
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(none.value_or("-"), "-");
    EXPECT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
    EXPECT_TRUE(xml.has_value());
    EXPECT_TRUE(xml->starts_with("<w:bookmarkEnd"));
    EXPECT_NE(empty, none);
    OptionalSharedText copy = xml;
    EXPECT_EQ(copy, xml);
    // Emptying the copy must leave the text it shared with xml readable, which the check of *xml
    // below confirms.
    copy = std::nullopt;
    EXPECT_FALSE(copy);
    EXPECT_EQ(*xml, "<w:bookmarkEnd w:id=\"1\"/>");
    // Read as a std::optional by what takes one; interned, the same as made directly.
    const std::optional<std::string> as_optional = xml;
    EXPECT_EQ(as_optional, "<w:bookmarkEnd w:id=\"1\"/>");
    EXPECT_EQ(std::optional<std::string>(none), std::nullopt);
    EXPECT_EQ(OptionalSharedText(std::optional<std::string>("Title")), "Title");
    // The loop pairs no text and an empty text with each optional in turn: none equals only the
    // first, empty only the second, and xml neither.
    for (const std::optional<std::string>& other : {std::optional<std::string>(), std::optional<std::string>("")}) {
        EXPECT_EQ(none == other, !other.has_value());
        EXPECT_EQ(other == empty, other.has_value());
        EXPECT_FALSE(xml == other);
    }
    EXPECT_EQ(OptionalSharedText::interned(""), empty);
    EXPECT_EQ(OptionalSharedText::interned("Title").value(), "Title");
}

}  // namespace
}  // namespace docx
