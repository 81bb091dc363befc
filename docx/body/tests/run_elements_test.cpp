// Runs holding hyphens, carriage returns, symbols and positional tabs: typing and
// deleting anywhere in them changes only the characters asked for, and every other
// element is written back as it was read.

#include "docx/body/body.hpp"
#include "docx/body/typing.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/tracked_changes_support.hpp"
#include "docx/xml/utf8.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// The search resumes one byte after each hit, so overlapping matches would count separately.
std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The characters of a text, each as its own string.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    // The loop has no step of its own: next_char moves the position past one whole character, and
    // the saved start marks where that character began.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        next_char(text, at);
        out.emplace_back(text.substr(start, at - start));
    }
    return out;
}

// Leaves out the half-open range from..to, counted in characters. An empty range returns the whole
// text, and a range up to the end returns the part before from.
std::string without(const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (i < from || i >= to) out += chars[i];
    return out;
}

// One element and the single character it has to read as. The tests below count offsets in
// characters and rely on that one-to-one match.
struct ElementCase {
    std::string element;
    std::string character;  // what the element reads as
};

// The positional tab reads as an ordinary tab, so the text alone cannot tell whether it survived;
// that is why the tests also count the element in the written XML. The symbol reads as the code in
// its own attribute, U+F04A.
const ElementCase kElements[] = {
    {"<w:softHyphen/>", "\xC2\xAD"},
    {"<w:noBreakHyphen/>", "\xE2\x80\x91"},
    {"<w:cr/>", "\r"},
    {R"(<w:ptab w:relativeTo="margin" w:alignment="right" w:leader="dot"/>)", "\t"},
    {R"(<w:sym w:font="Wingdings" w:char="F04A"/>)", "\xEF\x81\x8A"},
    {R"(<w:br w:clear="all"/>)", "\n"},  // unknown to plain runs: the run stays raw
};

// A paragraph of a plain run, then a bold run holding "ab", the element and "cd",
// then another plain run.
std::string paragraph_with(std::string_view element) {
    // Offsets in the resulting text: x is 0, ab is 1 and 2, the element is 3, cd is 4 and 5, and y
    // is 6. The run borders therefore lie at 1 and 6.
    std::string xml = R"(<w:p><w:r><w:t>x</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>ab</w:t>)";
    xml.append(element).append(R"(<w:t>cd</w:t></w:r><w:r><w:t>y</w:t></w:r></w:p>)");
    return xml;
}

TEST(RunElements, ReadAsCharactersAndWrittenBackAsTheSameElements) {
    for (const ElementCase& c : kElements) {
        SCOPED_TRACE(c.element);
        Body body = test::body_of(paragraph_with(c.element));
        const std::string text = "xab" + c.character + "cdy";
        ASSERT_EQ(test::block_text(body, 0), text);
        // Edited, the paragraph is written anew: the element comes back as written.
        ASSERT_TRUE(body.insert_text(0, 0, "Q"));
        const std::string xml = body.to_xml();
        // The whole element is searched for, so a lost or reordered attribute fails here as well.
        EXPECT_EQ(count_of(xml, c.element), 1u) << xml;
        EXPECT_EQ(test::block_text(test::parse_ok(xml), 0), "Q" + text);
    }
}

// Goes through each position and each range of the paragraph, with a newly parsed body every time
// so that edits do not add up. Each range is deleted twice, once plainly and once as a tracked
// change.
TEST(RunElements, TypingAndDeletingAnywhereTouchOnlyTheRange) {
    for (const ElementCase& c : kElements) {
        SCOPED_TRACE(c.element);
        const std::string content = paragraph_with(c.element);
        const std::string text = "xab" + c.character + "cdy";
        const std::vector<std::string> chars = characters(text);
        const std::size_t element_at = 3;
        // The upper limit is included because text can also be typed after the last character.
        for (std::size_t at = 0; at <= chars.size(); ++at) {
            SCOPED_TRACE("typing at " + std::to_string(at));
            Body body = test::body_of(content);
            const auto range = body.insert_text(0, at, "Z");
            ASSERT_TRUE(range);
            EXPECT_EQ(range->first, at);
            const std::string xml = body.to_xml();
            // The two calls give the text before and after the insertion point: at 3 this is
            // "xab", then Z, then the element's character and "cdy".
            const std::string expected = without(chars, at, chars.size()) + "Z" + without(chars, 0, at);
            EXPECT_EQ(test::block_text(test::parse_ok(xml), 0), expected);
            EXPECT_EQ(count_of(xml, c.element), 1u) << xml;
        }
        // Length 1 takes the element alone at 3 to 4. Length 3 also crosses run borders, as 0 to 3
        // does, and takes the element with its neighbours, as 2 to 5 does.
        for (const std::size_t length : {1u, 3u}) {
            for (std::size_t from = 0; from + length <= chars.size(); ++from) {
                const std::size_t to = from + length;
                SCOPED_TRACE("deleting " + std::to_string(from) + " to " + std::to_string(to));
                const bool takes_element = from <= element_at && element_at < to;
                Body plain = test::body_of(content);
                ASSERT_EQ(plain.delete_range(Pos{0, from}, Pos{0, to}), (Pos{0, from}));
                const std::string xml = plain.to_xml();
                EXPECT_EQ(test::block_text(test::parse_ok(xml), 0), without(chars, from, to));
                EXPECT_EQ(count_of(xml, c.element), takes_element ? 0u : 1u) << xml;

                Body tracked = test::body_of(content);
                // With a revision set, delete_range marks the text as deleted instead of removing
                // it, so accepting must give the shortened text and rejecting the original.
                tracked.revision = RevisionInfo{"Author", "2024-05-06T07:08:09Z"};
                ASSERT_EQ(tracked.delete_range(Pos{0, from}, Pos{0, to}), (Pos{0, from}));
                const std::string tracked_xml = tracked.to_xml();
                EXPECT_EQ(test::block_texts(test::accept_all(tracked_xml)).at(0), without(chars, from, to));
                EXPECT_EQ(test::block_texts(test::reject_all(tracked_xml)).at(0), text);
                EXPECT_EQ(count_of(test::accept_all(tracked_xml), c.element), takes_element ? 0u : 1u) << tracked_xml;
                // The element is still there once even when the range covers it, since a tracked
                // deletion keeps its content in the document.
                EXPECT_EQ(count_of(tracked_xml, c.element), 1u);
            }
        }
    }
}

// The paragraph the fault was found with: a soft hyphen between two texts of one run.
TEST(RunElements, ASoftHyphenNoLongerMakesTheRunOneObject) {
    const std::string content =
        "<w:p><w:r><w:t>alpha beta soft</w:t><w:softHyphen/><w:t>hyphen gamma delta</w:t></w:r></w:p>";
    const std::string text = "alpha beta soft\xC2\xADhyphen gamma delta";

    Body typed = test::body_of(content);
    // "alpha " takes offsets 0 to 5, so the four typed characters stand at 6 to 10, the end not
    // included.
    ASSERT_EQ(typed.insert_text(0, 6, "new "), (std::pair<std::size_t, std::size_t>{6, 10}));
    EXPECT_EQ(test::block_text(typed, 0), "alpha new beta soft\xC2\xADhyphen gamma delta");

    Body deleted = test::body_of(content);
    // The range 6 to 11 is "beta " with its trailing space, which leaves one space between the
    // words.
    ASSERT_EQ(deleted.delete_range(Pos{0, 6}, Pos{0, 11}), (Pos{0, 6}));
    EXPECT_EQ(test::block_text(test::reparsed(deleted), 0), "alpha soft\xC2\xADhyphen gamma delta");

    Body tracked = test::body_of(content);
    tracked.revision = RevisionInfo{"Author", "2024-05-06T07:08:09Z"};
    ASSERT_EQ(tracked.delete_range(Pos{0, 6}, Pos{0, 11}), (Pos{0, 6}));
    const std::string xml = tracked.to_xml();
    EXPECT_EQ(test::block_texts(test::accept_all(xml)).at(0), "alpha soft\xC2\xADhyphen gamma delta");
    EXPECT_EQ(test::block_texts(test::reject_all(xml)).at(0), text);
    // Just the deleted word is in the deletion, which shows that the run was cut around it. Its
    // trailing space is why the space attribute is needed.
    EXPECT_NE(xml.find(R"(<w:delText xml:space="preserve">beta </w:delText>)"), std::string::npos) << xml;
}

}  // namespace
}  // namespace docx
