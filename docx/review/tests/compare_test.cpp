/*
 * Compares pairs of documents and checks the merged XML with its tracked changes. The central rule
 * is that accepting all changes gives the block texts of the revised document, and rejecting them
 * gives those of the original. compare_ok runs a comparison and checks that the result is well
 * formed and can be adopted; accepted and rejected then reduce the merged XML to block texts,
 * taking out marked blocks through drop_marked first. Fixed cases pin down ids, escaping and the
 * place of marks, and seeded random edits test the rule more widely.
 */
#include "docx/review/compare.hpp"

#include "docx/document/document.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/tracked_changes_support.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/well_formed.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <gtest/gtest.h>
#include <random>

namespace docx {
namespace {

using test::document;

std::size_t count_of(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    // The search resumes one character further on, so overlapping matches would count too.
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The author holds an ampersand and quotes, so each comparison made here also exercises attribute
// escaping. The result is adopted into a body parsed from the revised text, because the merged XML
// is meant to take that body's place. A failed comparison is recorded and gives an empty result.
Comparison compare_ok(std::string_view original, std::string_view revised) {
    auto result = compare_documents(original, revised, "Ann & \"Bo\"", "2024-05-06T07:08:09Z");
    EXPECT_TRUE(result) << (result ? "" : result.error());
    if (!result) return {};
    EXPECT_TRUE(well_formed_root_name(result->xml)) << result->xml;
    Body body = test::parse_ok(revised);
    EXPECT_TRUE(body.adopt_xml(result->xml)) << result->xml;
    return std::move(*result);
}

// The text with every paragraph and table row removed whose mark carries `mark` (the
// change kind that accepting or rejecting takes away), and tables left without rows.
std::string drop_marked(std::string xml, std::string_view mark) {
    // Paragraphs go first and rows second. The text is rebuilt after each pass and split into
    // tokens again, since offsets from the previous text no longer fit.
    for (std::string_view name : {"w:p", "w:tr"}) {
        const std::string property = name == "w:p" ? "<w:pPr" : "<w:trPr";
        std::string out;
        std::size_t copied = 0;
        for (const XmlToken& token : xml_tokens(xml)) {
            // A token before "copied" lies inside an element already removed and must not be
            // handled again.
            if (token.start < copied || token.kind != XmlTokenKind::StartTag || token.name != name) continue;
            const std::size_t end = element_end(xml, token.start, name);
            const std::string_view element = std::string_view(xml).substr(token.start, end - token.start);
            const std::string_view inner = element.substr(token.end - token.start);
            // The properties must be the first child directly after the start tag; without them
            // the element cannot carry a mark.
            if (!inner.starts_with(property)) continue;
            // Searching only the properties keeps a deleted run in the middle of a paragraph from
            // removing the whole paragraph. Dropping the "<" turns the search text into the
            // element name.
            const std::string_view props = inner.substr(0, element_end(inner, 0, property.substr(1)));
            if (props.find(mark) == std::string_view::npos) continue;
            // Copies the text since the last removed element and moves past this one; the tail is
            // added after the loop.
            out.append(xml, copied, token.start - copied);
            copied = end;
        }
        xml = out + xml.substr(copied);
    }
    std::string out;
    std::size_t copied = 0;
    for (const XmlToken& token : xml_tokens(xml)) {
        if (token.start < copied || token.kind != XmlTokenKind::StartTag || token.name != "w:tbl") continue;
        const std::size_t end = element_end(xml, token.start, "w:tbl");
        // A table that still has a row stays. This must run after the row pass, which is what can
        // leave a table empty.
        if (std::string_view(xml).substr(token.start, end - token.start).find("<w:tr") != std::string_view::npos)
            continue;
        out.append(xml, copied, token.start - copied);
        copied = end;
    }
    return out + xml.substr(copied);
}

// Accepting takes away the blocks marked as deleted. They are removed here while their marks are
// still in the text, and accept_all then settles the changes inside the remaining blocks.
std::vector<std::string> accepted(const std::string& xml) {
    return test::block_texts(test::accept_all(drop_marked(xml, "<w:del ")));
}
// The mirror image: rejecting takes away the blocks marked as inserted.
std::vector<std::string> rejected(const std::string& xml) {
    return test::block_texts(test::reject_all(drop_marked(xml, "<w:ins ")));
}

TEST(WordTokens, WordsCarryTheirTrailingWhiteSpace) {
    // Leading white space forms a token of its own, and joining the tokens gives the text back
    // unchanged. The no-break space counts as white space. Its literal is split because the "b" of
    // "break" would otherwise be read as another hex digit of the escape.
    const std::vector<std::pair<std::string, std::vector<std::string_view>>> cases = {
        {"", {}},
        {"one", {"one"}},
        {"  lead and\ttab ", {"  ", "lead ", "and\t", "tab "}},
        {"no\xC2\xA0"
         "break\f",
         {"no\xC2\xA0", "break\f"}},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(word_tokens(text), tokens) << text;
}

TEST(LcsPairs, TiesDeleteFirstAndLargeMiddlesSplitOnUniqueItems) {
    const std::vector<std::string_view> a = {"a ", "b"};
    const std::vector<std::string_view> b = {"b", "a "};
    // Either item alone could be matched, both with length 1. On the tie the original side steps
    // first, passing over "a " and matching "b", so the pair is (1, 0).
    EXPECT_EQ(lcs_pairs(a, b), (std::vector<std::pair<std::size_t, std::size_t>>{{1, 0}}));

    // 3,000 distinct items with every tenth replaced and no common ends: far past the
    // table's budget, solved through unique anchors.
    std::vector<std::string> left;
    std::vector<std::string> right;
    for (int i = 0; i < 3000; ++i) {
        left.push_back("w" + std::to_string(i));
        right.push_back(i % 10 == 0 ? "x" + std::to_string(i) : left.back());
    }
    // The views point into the strings of "left" and "right", so they are made only once both
    // vectors have stopped growing.
    const std::vector<std::string_view> lv(left.begin(), left.end());
    const std::vector<std::string_view> rv(right.begin(), right.end());
    // The last nine items are equal and get trimmed, which leaves 2,991 on each side. That is
    // 8,946,081 cells against a budget of 4,194,304, so the middle is split.
    const auto pairs = lcs_pairs(lv, rv);
    // 300 of the 3,000 items were replaced, and each of the others must be paired.
    EXPECT_EQ(pairs.size(), 2700U);
    for (const auto& [x, y] : pairs) EXPECT_EQ(lv[x], rv[y]);
}

TEST(CompareDocuments, EqualTextsAndOneChangedWord) {
    const std::string text =
        document(R"(<w:p><w:r><w:t>Same words here</w:t></w:r></w:p>)"
                 R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)");
    const Comparison same = compare_ok(text, text);
    EXPECT_EQ(same.changes, 0U);
    // Without changes the result is the revised text byte for byte, with nothing written anew.
    EXPECT_EQ(same.xml, text);

    // The two sides differ in attributes that are not content, rsidR and the run id; only the
    // changed word may be marked.
    const std::string original =
        document(R"(<w:p w:rsidR="1"><w:r w:id="7"><w:rPr><w:b/></w:rPr><w:t>the quick fox</w:t></w:r></w:p>)");
    const std::string revised = document(R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>the slow fox</w:t></w:r></w:p>)"
                                         R"(<w:bookmarkStart w:id="41" w:name="x"/>)");
    const Comparison one = compare_ok(original, revised);
    EXPECT_EQ(one.changes, 2U);  // the changed paragraph and the new bookmark block
    EXPECT_EQ(count_of(one.xml, "<w:del "), 1U);
    EXPECT_EQ(count_of(one.xml, "<w:ins "), 1U);
    // The highest id in either text is 41, on the bookmark, so the first new one is 42. The
    // deleted run keeps its own attributes and formatting, and its text moves to the element for
    // deleted text with the trailing space preserved.
    EXPECT_NE(one.xml.find(R"(<w:del w:id="42" w:author="Ann &amp; &quot;Bo&quot;" w:date="2024-05-06T07:08:09Z">)"
                           R"(<w:r w:id="7"><w:rPr><w:b/></w:rPr><w:delText xml:space="preserve">quick </w:delText>)"),
              std::string::npos)
        << one.xml;
    EXPECT_NE(one.xml.find(R"(<w:t xml:space="preserve">slow </w:t>)"), std::string::npos);
    EXPECT_EQ(accepted(one.xml)[0], "the slow fox");
    EXPECT_EQ(rejected(one.xml)[0], "the quick fox");
}

TEST(CompareDocuments, WholeBlocksAreMarkedWellFormed) {
    // An empty paragraph and a table only in the original, a hyperlink into the
    // original package, and a paragraph only in the revised text.
    const std::string original = document(
        R"(<w:p/><w:p><w:hyperlink r:id="rId9"><w:r><w:t>link</w:t></w:r></w:hyperlink></w:p>)"
        R"(<w:tbl><w:tblPr/><w:tr><w:trPr><w:cantSplit/></w:trPr><w:tc><w:p><w:r><w:t>a&amp;b</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
        R"(<w:p><w:r><w:t>kept</w:t></w:r></w:p>)");
    const std::string revised =
        document(R"(<w:p><w:r><w:t>kept</w:t></w:r></w:p>)"
                 R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t>new</w:t></w:r></w:p>)");
    const Comparison result = compare_ok(original, revised);
    // The four are the empty paragraph, the link paragraph and the table, all deleted, and the
    // inserted paragraph.
    EXPECT_EQ(result.changes, 4U);
    // The link id refers to a relationship of the original package and would point nowhere, or to
    // something else, in the revised one. The link text must remain all the same, as the rejected
    // text shows.
    EXPECT_EQ(result.xml.find("rId9"), std::string::npos);
    // Where a row already has properties, the mark is added after the existing ones instead of in
    // a second properties element.
    EXPECT_NE(result.xml.find(R"(<w:trPr><w:cantSplit/><w:del )"), std::string::npos) << result.xml;
    EXPECT_NE(result.xml.find(R"(<w:p><w:pPr><w:rPr><w:del )"), std::string::npos);  // the empty paragraph
    // The paragraph mark's run properties come after the alignment, since the schema fixes the
    // order of paragraph properties.
    EXPECT_NE(result.xml.find(R"(<w:jc w:val="center"/><w:rPr><w:ins )"), std::string::npos);
    EXPECT_EQ(accepted(result.xml), (std::vector<std::string>{"kept", "new"}));
    // The original's four blocks come back: the empty paragraph, the link, the table and the kept
    // paragraph.
    EXPECT_EQ(rejected(result.xml).size(), 4U);
    EXPECT_EQ(rejected(result.xml)[1], "link");
}

TEST(CompareDocuments, UnreadableTextsAndFirstIds) {
    // The byte 0xFF cannot occur in UTF-8. The message says which of the two texts is at fault.
    EXPECT_EQ(compare_documents("<w:p>\xFF", document(""), "a", "d").error(), "The original could not be read.");
    EXPECT_EQ(compare_documents(document(""), "<w:p>\xFF", "a", "d").error(),
              "The revised document could not be read.");
    const Comparison result = compare_ok(document(""), document("<w:p><w:r><w:t>x</w:t></w:r></w:p>"));
    // Neither text holds an id, so numbering starts at 1.
    EXPECT_NE(result.xml.find(R"(<w:ins w:id="1" )"), std::string::npos);
    // A bookmark in deleted text keeps its id, so new ids go above it.
    const Comparison above =
        compare_ok(document(R"(<w:p><w:bookmarkStart w:id="9" w:name="b"/><w:r><w:t>old</w:t></w:r></w:p>)"),
                   document(R"(<w:p w:id="2"><w:r><w:t>new</w:t></w:r></w:p>)"));
    EXPECT_NE(above.xml.find(R"(<w:bookmarkStart w:id="9")"), std::string::npos);
    // The revised text goes no higher than 2, but the bookmark with id 9 comes in from the
    // original, so new ids start at 10.
    EXPECT_NE(above.xml.find(R"(<w:del w:id="10" )"), std::string::npos) << above.xml;
}

// Random documents and edit scripts: accepting every change gives the revised text,
// rejecting every change the original.
struct Script {
    // The standard fixes the output of mt19937 for a given seed, so a failing seed can be run
    // again.
    std::mt19937 random;
    std::string word() {
        // A short list makes words repeat, which gives the matching many ties. Some entries hold
        // markup characters or a tab of their own.
        static constexpr std::array<std::string_view, 9> words = {"a",     "b", "tree", "x&y", "<z>",
                                                                  "tab\t", "c", "d",    "e"};
        return std::string(words[random() % words.size()]);
    }
    std::vector<std::string> paragraph() {
        std::vector<std::string> words(1 + random() % 8);
        for (auto& w : words) w = word();
        return words;
    }
    static std::string paragraph_xml(const std::vector<std::string>& words, bool page_break) {
        std::string text;
        // A space follows each word, the last one included, so edits at the end of a paragraph
        // also involve white space.
        for (const auto& w : words) text += w + " ";
        std::string xml = "<w:p><w:r><w:t xml:space=\"preserve\">" + escape_xml_text(text) + "</w:t></w:r>";
        if (page_break) xml += R"(<w:r><w:br w:type="page"/><w:t>after</w:t></w:r>)";
        return xml + "</w:p>";
    }
    // The first row has no properties, so a mark must create them; the second has an empty
    // properties element and an empty paragraph.
    static std::string table_xml(const std::string& label) {
        return "<w:tbl><w:tblPr/><w:tr><w:tc><w:p><w:r><w:t>" + label +
               "</w:t></w:r></w:p></w:tc></w:tr>"
               "<w:tr><w:trPr/><w:tc><w:p/></w:tc></w:tr></w:tbl>";
    }
};

TEST(CompareDocuments, AcceptAllGivesRevisedAndRejectAllGivesOriginal) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        Script script{std::mt19937(seed)};
        std::vector<std::string> a_blocks;
        std::vector<std::string> b_blocks;
        const int count = 1 + static_cast<int>(script.random() % 6);
        for (int i = 0; i < count; ++i) {
            auto words = script.paragraph();
            // The original always gets this paragraph. The cases below decide what the revised
            // side gets, and case 5 also adds a table to the original.
            a_blocks.push_back(Script::paragraph_xml(words, false));
            switch (script.random() % 7) {
                case 0:
                    break;  // paragraph removed
                case 1:  // a word replaced, one added and one removed
                    words[script.random() % words.size()] = script.word();
                    // Inserting before erasing keeps the list from becoming empty: a single word
                    // goes from 1 to 2 and back to 1.
                    words.insert(words.begin() + script.random() % words.size(), script.word());
                    words.erase(words.begin() + script.random() % words.size());
                    b_blocks.push_back(Script::paragraph_xml(words, false));
                    break;
                case 2:
                    b_blocks.push_back(Script::paragraph_xml(words, true));
                    break;
                case 3:
                    b_blocks.push_back(Script::paragraph_xml(script.paragraph(), false));
                    b_blocks.push_back(a_blocks.back());
                    break;
                case 4:
                    b_blocks.push_back(a_blocks.back());
                    b_blocks.push_back(Script::table_xml("t" + std::to_string(i)));
                    break;
                case 5:
                    a_blocks.push_back(Script::table_xml("old" + std::to_string(i)));
                    // The table was just added, so the paragraph is now the last but one.
                    b_blocks.push_back(a_blocks[a_blocks.size() - 2]);
                    break;
                default:
                    b_blocks.push_back(a_blocks.back());
                    break;
            }
        }
        std::string a_body;
        std::string b_body;
        for (const auto& block : a_blocks) a_body += block;
        for (const auto& block : b_blocks) b_body += block;
        const std::string original = document(a_body);
        // The revised text ends in a section that already holds a tracked change of its own. It
        // must pass through untouched, which the check on the end of the result proves.
        const std::string final_section =
            R"(<w:sectPr><w:pgSz w:w="12240"/><w:sectPrChange w:id="3" w:author="p"><w:sectPr><w:pgSz w:w="11906"/></w:sectPr></w:sectPrChange></w:sectPr></w:body></w:document>)";
        const std::string revised = std::string(test::kDocumentHead) + b_body + final_section;

        const Comparison result = compare_ok(original, revised);
        // compare_ok records failures without stopping. This ends the loop before more seeds run,
        // also when an earlier seed failed one of the checks below.
        ASSERT_FALSE(::testing::Test::HasFailure()) << "seed " << seed << "\n" << result.xml;
        EXPECT_TRUE(result.xml.ends_with(final_section)) << seed;
        EXPECT_EQ(accepted(result.xml), test::block_texts(revised)) << "seed " << seed << "\n" << result.xml;
        EXPECT_EQ(rejected(result.xml), test::block_texts(original)) << "seed " << seed << "\n" << result.xml;
        // Compares the bodies rather than trusting the chosen cases, since a random edit can put
        // back the same words.
        EXPECT_EQ(result.changes == 0, a_body == b_body) << seed;
    }
}

TEST(CompareDocuments, LongParagraphWithOneChangedWord) {
    std::string a;
    // The words repeat every 997, so hardly anything is unique, and a full table for 50,000 words
    // a side would need 2.5 billion cells. Trimming the 500 equal words at the start and the
    // 49,499 at the end leaves one word on each side.
    for (int i = 0; i < 50000; ++i) a += "w" + std::to_string(i % 997) + " ";
    std::string b = a;
    b.replace(b.find("w500 "), 5, "changed ");
    const auto paragraph = [](const std::string& text) {
        return document("<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>");
    };
    const Comparison result = compare_ok(paragraph(a), paragraph(b));
    // Changes are counted per block: a deletion and an insertion in the same paragraph count as
    // one.
    EXPECT_EQ(result.changes, 1U);
    EXPECT_EQ(count_of(result.xml, "<w:del "), 1U);
    EXPECT_EQ(count_of(result.xml, "<w:ins "), 1U);
    EXPECT_EQ(count_of(result.xml, "<w:r>"), 4U);  // before, deleted, inserted, after
}

TEST(CompareDocuments, AdoptedResultSavesAndReopens) {
    auto revised = Document::open(test::read_test_file("plain.docx"));
    ASSERT_TRUE(revised);
    const std::string revised_xml = revised->body.to_xml();
    std::string original_xml = revised_xml;
    // Searching for both words finds the right place, and only the five letters of "plain" are
    // replaced.
    original_xml.replace(original_xml.find("plain document"), 5, "short");
    const Comparison result = compare_ok(original_xml, revised_xml);
    EXPECT_EQ(result.changes, 1U);
    ASSERT_TRUE(revised->body.adopt_xml(result.xml));
    auto saved = revised->save_to_bytes();
    ASSERT_TRUE(saved);
    auto reopened = Document::open(std::vector<std::uint8_t>((*saved)->begin(), (*saved)->end()));
    ASSERT_TRUE(reopened);
    // The merged XML must come back from the saved package exactly, so adopting and saving may not
    // rewrite it.
    EXPECT_EQ(reopened->body.to_xml(), result.xml);
    EXPECT_EQ(accepted(result.xml)[0], "A plain document");
    EXPECT_EQ(rejected(result.xml)[0], "A short document");
}

}  // namespace
}  // namespace docx
