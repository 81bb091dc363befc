/*
 * Checks count_words against results reached in other ways, above all a second count that reads
 * raw document.xml text tag by tag instead of the parsed blocks. In that count, decoded turns the
 * text of an element into code points, tally counts one finished paragraph and add joins a cell's
 * count to its container's. The tests compare the two on fixture files and on kept paragraphs,
 * then check count_words alone against written-out and generated totals.
 */
#include "voru/panes/text/word_count.hpp"

#include "docx/xml/utf8.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/export/tests/document_words.hpp"
#include "voru/panes/tests/kept_paragraphs_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace voru {
namespace {

// The White_Space code points, listed here rather than taken from the program.
bool listed_white_space(char32_t c) {
    // Only the single code points stand here; the runs U+0009 to U+000D and U+2000 to U+200A are
    // tested as ranges below.
    constexpr char32_t kSpaces[] = {0x20, 0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    return (c >= 0x9 && c <= 0xD) || (c >= 0x2000 && c <= 0x200A) || std::ranges::count(kSpaces, c) > 0;
}

// Counts one paragraph's text the plain way: split into words, then tally.
void tally(WordCount& count, std::u32string_view text) {
    std::u32string word;
    bool counted = false;
    auto end_word = [&] {
        if (!word.empty()) ++count.words;
        word.clear();
    };
    for (char32_t c : text) {
        // An object is skipped before the word logic, so it does not end a word: "a", a picture
        // and "b" make one word of two characters.
        if (c == 0xFFFC) continue;
        const bool space = listed_white_space(c);
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        // The tab is both white space and a control, and is let through here alone: it counts with
        // spaces, while a line feed counts in neither total.
        count.characters_with_spaces += (!control || c == '\t') ? 1 : 0;
        count.characters_without_spaces += (space || control) ? 0 : 1;
        // A control outside the white space list, such as U+000E, makes the paragraph count
        // although it adds no character.
        counted = counted || !space;
        if (space || control)
            end_word();
        else
            word.push_back(c);
    }
    // The last word has no separator after it, so it is ended here; after a trailing space the
    // word is empty and nothing is added.
    end_word();
    if (counted) ++count.paragraphs;
}

// Replaces the five named entities in one pass and then reads the bytes as UTF-8. What a
// replacement yields is not looked at again, so "&amp;lt;" becomes "&lt;" and not "<".
std::u32string decoded(std::string_view xml_text) {
    std::string plain;
    for (std::size_t at = 0; at < xml_text.size(); ++at) {
        constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool entity = false;
        for (const auto& [name, c] : kEntities)
            if (xml_text.substr(at, name.size()) == name) {
                plain.push_back(c);
                // Stops on the entity's last character, which the loop's own step then passes.
                at += name.size() - 1;
                entity = true;
                break;
            }
        if (!entity) plain.push_back(xml_text[at]);
    }
    std::u32string chars;
    // The loop has no step of its own because next_char moves `at` past the character it reads.
    for (std::size_t at = 0; at < plain.size();) chars.push_back(docx::next_char(plain, at));
    return chars;
}

void add(WordCount& to, const WordCount& from) {
    to.words += from.words;
    to.characters_without_spaces += from.characters_without_spaces;
    to.characters_with_spaces += from.characters_with_spaces;
    to.paragraphs += from.paragraphs;
}

// An independent count over a document.xml text: per w:p, the text of w:t (a tracked
// deletion's w:delText is no longer the document's text), tabs and breaks in runs and
// the number a note reference shows; text boxes and cells that continue a vertical merge left out,
// nested tables counted.
WordCount count_document_xml(std::string_view xml) {
    // The count of the body, then one per open cell; a cell's count joins its
    // container's when it closes, unless the cell continues a merge.
    std::vector<std::pair<WordCount, bool>> containers(1);
    // Tab and break tags count only inside a run: w:tab also names a tab stop in paragraph
    // properties, which is no text.
    bool in_run = false;
    int text_box_depth = 0;
    std::u32string paragraph;
    for (std::size_t at = xml.find('<'); at != std::string_view::npos;) {
        const std::size_t close = xml.find('>', at);
        const std::string_view tag = xml.substr(at + 1, close - at - 1);
        // What lies between this tag's end and the next tag is the element's text, used below for
        // w:t.
        const std::size_t next = xml.find('<', close);
        auto name_is = [&](std::string_view name) {
            // The name must be followed by a space, a slash or the tag's end, so that "w:t" does
            // not match "w:tbl" or "w:tab", nor "w:p" match "w:pPr".
            return tag.starts_with(name) &&
                   (tag.size() == name.size() || std::string_view(" />").find(tag[name.size()]) != std::string_view::npos);
        };
        // Tags inside a text box are passed over whole, so its paragraphs neither clear nor finish
        // the paragraph that holds the box. The depth allows for one box within another.
        if (name_is("w:txbxContent")) ++text_box_depth;
        if (name_is("/w:txbxContent")) --text_box_depth;
        if (text_box_depth == 0) {
            if (name_is("w:tc") && !tag.ends_with("/")) containers.push_back({{}, false});
            // A w:vMerge without "restart" continues the cell above. It stands in the cell's own
            // properties, ahead of any nested table, so the innermost open cell is the one to
            // mark.
            if (name_is("w:vMerge") && tag.find("restart") == std::string_view::npos) containers.back().second = true;
            if (name_is("w:r")) in_run = !tag.ends_with("/");
            if (name_is("/w:r")) in_run = false;
            if (name_is("w:p") && !tag.ends_with("/")) paragraph.clear();
            if (name_is("w:t") && !tag.ends_with("/"))
                paragraph += decoded(xml.substr(close + 1, next - close - 1));
            if (in_run && name_is("w:tab")) paragraph += U'\t';
            if (in_run && (name_is("w:br") || name_is("w:cr"))) paragraph += U'\n';
            // The digits of w:id stand in for the shown number. With no separator before them they
            // join the word they follow, so "word" with a reference of id 2 is one word of five
            // characters.
            if (name_is("w:footnoteReference") || name_is("w:endnoteReference")) {
                const std::size_t id = tag.find("w:id=\"") + 6;
                paragraph += decoded(tag.substr(id, tag.find('"', id) - id));
            }
            // An empty w:p written as a single tag has no closing tag, so it is finished here too;
            // with no text it adds nothing.
            if (name_is("/w:p") || (name_is("w:p") && tag.ends_with("/"))) {
                tally(containers.back().first, paragraph);
                paragraph.clear();
            }
            if (name_is("/w:tc")) {
                // The pair is copied before pop_back destroys it. After the pop, back() is the
                // enclosing cell or the body; a cell that continues a merge is dropped along with
                // the nested tables already joined to it.
                const auto [cell, continues_merge] = containers.back();
                containers.pop_back();
                if (!continues_merge) add(containers.back().first, cell);
            }
        }
        at = next;
    }
    return containers.front().first;
}

TEST(WordCount, FixturesAgreeWithAnIndependentCountOfTheirText) {
    for (const char* name : {"plain", "tables", "long", "lists", "notes", "pictures", "review"}) {
        SCOPED_TRACE(name);
        std::ifstream in(test::fixture_folder() + "/" + name + ".document.xml", std::ios::binary);
        const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Editor editor = test::fixture_editor(std::string(name) + ".docx");
        const WordCount counted = count_words(editor.document().body);
        EXPECT_EQ(counted, count_document_xml(xml));
        // Two counts of nothing would also agree, so each fixture must yield some words.
        EXPECT_GT(counted.words, 0U);
    }
}

// Paragraphs kept as written count as the page shows them, tracked deletions left out:
// the words and characters equal those of the painted page and of the XML's own text.
TEST(WordCount, KeptParagraphsCount) {
    const Editor editor = test::editor_of(test::kLumenBody);
    const WordCount counted = count_words(editor.document().body);
    std::uint64_t words = 0;
    std::uint64_t characters = 0;
    for (const std::string& text : test::painted_texts(editor.document())) {
        const std::vector<std::string> on_page = test::words_of(text);
        words += on_page.size();
        for (const std::string& word : on_page) characters += docx::char_count(word);
    }
    EXPECT_EQ(counted.words, words);
    EXPECT_EQ(counted.characters_without_spaces, characters);
    EXPECT_EQ(counted, count_document_xml(test::kLumenBody));
    // The fixed totals would still catch a change that moved all the compared counts together.
    EXPECT_EQ(counted.words, 18u);
    EXPECT_EQ(counted.paragraphs, 6u);
}

TEST(WordCount, ParagraphsFollowTheCountingRules) {
    struct Case {
        const char* what;
        std::string body;
        WordCount expected;
    };
    const std::string picture = "<w:r><w:drawing><wp:inline/></w:drawing></w:r>";
    // Expected values run in the order words, characters without spaces, characters with spaces,
    // paragraphs. For "in a cell" that is 3 words, 2 + 1 + 4 = 7 letters, 9 with the two spaces,
    // and 1 paragraph.
    const Case cases[] = {
        {"an empty document", "", {}},
        {"spaces and a tab", "<w:p><w:r><w:t xml:space=\"preserve\">  </w:t><w:tab/></w:r></w:p>", {0, 0, 3, 0}},
        {"a line break parts words", "<w:p><w:r><w:t>one</w:t><w:br/><w:t>two</w:t></w:r></w:p>", {2, 6, 6, 1}},
        {"a picture alone is no paragraph", "<w:p>" + picture + "</w:p>", {}},
        {"a picture between words adds nothing", "<w:p><w:r><w:t>a</w:t></w:r>" + picture + "<w:r><w:t>b</w:t></w:r></w:p>", {1, 2, 2, 1}},
        {"breaks count in neither character count",
         "<w:p><w:r><w:t>a</w:t><w:br w:type=\"column\"/><w:t>b</w:t><w:br w:type=\"page\"/><w:br/></w:r></w:p>",
         {2, 2, 2, 1}},
        {"a column break alone is a paragraph of no characters",
         "<w:p><w:r><w:br w:type=\"column\"/></w:r></w:p>", {0, 0, 0, 1}},
        {"a no-break space", "<w:p><w:r><w:t>a\u00A0b c</w:t></w:r></w:p>", {3, 3, 5, 1}},
        {"table cells count", test::table(test::row(test::cell(test::para("in a cell")))), {3, 7, 9, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(count_words(test::editor_of(c.body).document().body), c.expected);
    }
}

TEST(WordCount, GeneratedTextAgreesWithItsOwnTally) {
    std::string body;
    WordCount expected;
    for (int i = 0; i < 200; ++i) {
        std::string text;
        // Paragraph i has 1 + i % 7 words of one to five letters. For i = 8 that is "xxxx xxxxx":
        // two words, 9 letters, 10 characters with the space.
        for (int w = 0; w <= i % 7; ++w) text += (w ? " " : "") + std::string(1 + (i + w) % 5, 'x');
        body += test::para(text);
        expected.words += 1 + i % 7;
        expected.characters_without_spaces += std::ranges::count(text, 'x');
        // The text is plain ASCII, so its size in bytes is its number of characters.
        expected.characters_with_spaces += text.size();
        ++expected.paragraphs;
    }
    EXPECT_EQ(count_words(test::editor_of(body).document().body), expected);
}

}  // namespace
}  // namespace voru
