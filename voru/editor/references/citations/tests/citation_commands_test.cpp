/*
 * These tests run the citation commands against an editor built from small XML fragments and check
 * what they leave behind: the body's XML, the bibliography sources part, the selection, the undo
 * stack and the status message. The helpers write a sources part straight into the package, so it
 * adds no undo step and the step counts belong to the commands alone. Most tests follow one path:
 * build the body, store sources under a style, place the caret if it matters, run the command,
 * then undo where both body and parts must come back.
 */
#include "voru/editor/references/citations/citation_commands.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/references/citations/source_commands.hpp"

#include "docx/fields/field_update.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/references/bibliography.hpp"
#include "docx/references/sources.hpp"
#include "docx/xml/namespaces.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::CitationStyle;
using test::body_place;
using test::editor_of;
using test::para;

// The author is written as a corporate name, so it shows up whole in results, as in "(Alpha,
// 2001)". The arguments go in unescaped and must not hold characters that XML reserves.
std::string book(std::string_view tag, std::string_view author, std::string_view title) {
    std::string out = "<b:Source><b:Tag>";
    out.append(tag).append("</b:Tag><b:SourceType>Book</b:SourceType><b:Author><b:Author><b:Corporate>");
    out.append(author).append("</b:Corporate></b:Author></b:Author><b:Title>").append(title);
    out.append("</b:Title><b:Year>2001</b:Year></b:Source>");
    return out;
}

// Writes only StyleName on the root, so the style of the stored sources has to be recognised
// without SelectedStyle or Version. A failed ASSERT_TRUE leaves just this helper: the calling test
// is marked failed but runs on.
void store_sources(Editor& editor, std::string_view style, std::string_view entries) {
    std::string text = "<b:Sources StyleName=\"";
    text.append(style).append("\" xmlns:b=\"").append(docx::bibliography_namespace).append("\">");
    text.append(entries).append("</b:Sources>");
    ASSERT_TRUE(docx::write_sources_xml(test::EditorInternals::document(editor).package, text));
}

// Gives an empty string both when there is no sources part and when it cannot be read, so tests of
// the part's absence ask sources_part_name instead.
std::string sources_text(const Editor& editor) {
    const auto name = docx::sources_part_name(editor.document().package);
    if (!name) return {};
    return editor.document().package.read_part_text(*name).value_or("");
}

// The field starts with the stale result "old", so a citation text found later proves that a
// command rewrote it.
std::string citation(std::string_view tag) {
    return "<w:p>" + docx::complex_field_xml("CITATION " + std::string(tag) + " \\l 3081", "old", "", false) + "</w:p>";
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t citation_count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Works on the text of the root's start tag alone, without any editor or package.
TEST(SetCitationStyle, StartTagAttributes) {
    struct Case {
        std::string_view tag;
        CitationStyle style;
        std::optional<std::string_view> expected;
    };
    // Each tag stops before its closing ">". The second row checks that single quotes, a tab and
    // blanks around "=" survive and that an empty value is filled in. In the third and fourth rows
    // the added attributes come out as Version, StyleName, then SelectedStyle.
    const Case cases[] = {
        // Values written are replaced in place, whichever quote they use.
        {R"(<b:Sources SelectedStyle="\APA.xsl" StyleName="APA" Version="6" xmlns:b="x")", CitationStyle::MLA,
         R"(<b:Sources SelectedStyle="\MLASeventhEditionOfficeOnline.xsl" StyleName="MLA" Version="7" xmlns:b="x")"},
        {"<b:Sources\tStyleName = 'APA' SelectedStyle=\"\" Version=\"6\"", CitationStyle::IEEE,
         "<b:Sources\tStyleName = 'IEEE' SelectedStyle=\"\\IEEE2006OfficeOnline.xsl\" Version=\"2006\""},
        // Missing ones go right after the element name, of a self-closing root too.
        {R"(<b:Sources SelectedStyle="\APA.xsl"/)", CitationStyle::Chicago,
         R"(<b:Sources Version="16" StyleName="Chicago" SelectedStyle="\CHICAGO.XSL"/)"},
        {"<Sources", CitationStyle::AGLC, R"(<Sources Version="4" StyleName="AGLC" SelectedStyle="\AGLC4.XSL")"},
        // A value without its closing quote: nothing is written.
        {R"(<b:Sources SelectedStyle="\APA.xsl" StyleName="APA)", CitationStyle::MLA, std::nullopt},
    };
    // An expected nullopt is compared like any other value, so the unclosed row demands a refusal
    // rather than an unchanged tag. The tag is printed because all rows fail at this same line.
    for (const Case& c : cases) EXPECT_EQ(with_citation_style(c.tag, c.style), c.expected) << c.tag;
}

TEST(SetCitationStyle, ChicagoWithoutSourcesMakesThePartAndUndoTakesItAway) {
    Editor editor = editor_of(para("Text"));
    set_citation_style(editor, CitationStyle::Chicago);
    const std::string text = sources_text(editor);
    EXPECT_NE(text.find(R"(SelectedStyle="\CHICAGO.XSL")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(StyleName="Chicago")"), std::string::npos);
    EXPECT_NE(text.find(R"(Version="16")"), std::string::npos);
    // Reads the style back through the library as well, so the attributes written must also be the
    // ones its reader understands.
    EXPECT_EQ(docx::citation_style(editor.document().package), CitationStyle::Chicago);
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    // Undo has to remove the part itself; leaving an empty one behind would still give it a name
    // and fail the check.
    editor.undo();
    EXPECT_FALSE(docx::sources_part_name(editor.document().package));
}

TEST(SetCitationStyle, RefreshesCitationsAndUndoBringsBothBack) {
    // The body cites b before a, while the sources are stored a before b, so numbering by citation
    // and numbering by storage order can be told apart.
    Editor editor = editor_of(citation("b") + citation("a"));
    store_sources(editor, "APA", book("a", "Alpha", "A") + book("b", "Beta", "B"));
    // The style is APA already. Setting it again replaces the "old" results and gives the exact
    // body that undo must restore further down.
    set_citation_style(editor, CitationStyle::APA);
    const std::string apa = editor.document().body.to_xml();
    EXPECT_NE(apa.find("(Beta, 2001)"), std::string::npos) << apa;

    set_citation_style(editor, CitationStyle::IEEE);
    const std::string ieee = editor.document().body.to_xml();
    // The surrounding text tags make this match a result that is "[1]" and nothing more.
    EXPECT_NE(ieee.find("<w:t>[1]</w:t>"), std::string::npos) << ieee;
    EXPECT_NE(ieee.find("<w:t>[2]</w:t>"), std::string::npos);

    // A single undo must restore the body and the stored style together; it would fall short if
    // the command recorded them as separate steps.
    editor.undo();
    EXPECT_EQ(editor.document().body.to_xml(), apa);
    EXPECT_EQ(docx::citation_style(editor.document().package), CitationStyle::APA);
}

TEST(SetCitationStyle, RefusedWhileEditingIsRestricted) {
    // Enforced read-only protection has to stop both commands before they touch anything: no
    // sources part, no new block and no empty undo step, only the message.
    Editor editor = editor_of(para("Text"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    set_citation_style(editor, CitationStyle::MLA);
    insert_bibliography(editor, 0);
    EXPECT_FALSE(docx::sources_part_name(editor.document().package));
    EXPECT_EQ(editor.document().body.blocks.size(), 1U);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.status_message(), "Editing is restricted in this document.");
}

// Choices 1 and 2 pick their own headings and 3 leaves the heading out. 0 gives "Bibliography",
// and so does 9, standing for a choice outside the known ones.
TEST(InsertBibliography, HeadingChoices) {
    const std::string outer =
        R"(<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Bibliographies"/><w:docPartUnique/>)"
        R"(</w:docPartObj></w:sdtPr><w:sdtContent>)";
    const std::string inner = R"(<w:sdt><w:sdtPr><w:bibliography/></w:sdtPr><w:sdtContent>)";
    const std::string heading = R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>)";
    const std::pair<std::uint8_t, std::optional<std::string>> cases[] = {
        {1, "References"}, {2, "Works Cited"}, {3, std::nullopt}, {0, "Bibliography"}, {9, "Bibliography"}};
    for (const auto& [choice, text] : cases) {
        Editor editor = editor_of(para("Text"));
        store_sources(editor, "APA", book("a", "Alpha", "A"));
        insert_bibliography(editor, choice);
        const std::string xml = editor.document().body.to_xml();
        // Heading and inner control are joined into one string, so the match also proves that
        // nothing stands between them. Without a heading, the inner control must open directly
        // inside the outer one.
        const std::string expected = outer + (text ? heading + *text + "</w:t></w:r></w:p>" : "") + inner;
        EXPECT_NE(xml.find(expected), std::string::npos) << int(choice) << "\n" << xml;
        // Both controls must close before the original paragraph begins, which keeps the
        // document's own text outside the bibliography.
        EXPECT_NE(xml.find("</w:sdtContent></w:sdt></w:sdtContent></w:sdt><w:p>"), std::string::npos);
        EXPECT_NE(xml.find("BIBLIOGRAPHY"), std::string::npos);
        // A dirty mark would leave the field for a later update, so its absence means the result
        // has to be written already.
        EXPECT_EQ(citation_count(xml, "w:dirty"), 0U);
    }
}

TEST(InsertBibliography, GoesBeforeTheCaretBlockWhichKeepsItsCaretAndTheStyle) {
    Editor editor = editor_of(para("One") + para("Two"));
    // An empty style sheet is set first, so that a Bibliography style found afterwards can only
    // come from the command.
    ASSERT_TRUE(docx::set_styles_xml(
        test::EditorInternals::document(editor),
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"></w:styles>)"));
    store_sources(editor, "APA", book("a", "Alpha", "A"));
    // The caret stands in block 1 at offset 2. The bibliography takes index 1 and pushes "Two" to
    // index 2, so the caret must end at block 2 with the same offset.
    editor.set_caret(body_place(1, 2), false);
    insert_bibliography(editor, 3);
    ASSERT_EQ(editor.document().body.blocks.size(), 3U);
    EXPECT_TRUE(editor.document().body.blocks[0]->paragraph());
    EXPECT_TRUE(editor.document().body.blocks[1]->element());
    EXPECT_EQ(editor.selection(), (Selection{body_place(2, 2), body_place(2, 2)}));
    EXPECT_NE(docx::styles_xml(editor.document()).find(R"(w:styleId="Bibliography")"), std::string::npos);
    EXPECT_TRUE(editor.unsaved_parts());

    // The added style lives outside the body, so undo has to take back the block and the style
    // part in one go.
    editor.undo();
    EXPECT_EQ(editor.document().body.blocks.size(), 2U);
    EXPECT_EQ(docx::styles_xml(editor.document()).find(R"(w:styleId="Bibliography")"), std::string::npos);
}

TEST(InsertBibliography, EveryStyleListsAllSourcesButTheNumberedOneOnlyTheCited) {
    const std::string placeholder(docx::kNoSources);
    struct Case {
        std::string_view style;
        bool cite_beta;
        std::vector<std::string> listed;  // authors in order; empty for the placeholder
    };
    // Both sources are stored for every row. The first four rows hold no citation and still list
    // both; the two IEEE rows differ only in whether Beta is cited.
    const Case cases[] = {
        {"APA", false, {"Alpha", "Beta"}},
        {"MLA", false, {"Alpha", "Beta"}},
        {"Chicago", false, {"Alpha", "Beta"}},
        {"AGLC", false, {"Alpha", "Beta"}},
        {"IEEE", false, {}},
        {"IEEE", true, {"Beta"}},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(c.cite_beta ? citation("b") : para("Text"));
        store_sources(editor, c.style, book("a", "Alpha", "A") + book("b", "Beta", "B"));
        insert_bibliography(editor, 3);
        const std::string xml = editor.document().body.to_xml();
        EXPECT_EQ(xml.find(placeholder) != std::string::npos, c.listed.empty()) << c.style << "\n" << xml;
        // Each search starts where the previous author was found, so the names must appear in the
        // listed order. A missing name sets the position to npos, which makes the searches after
        // it fail as well.
        std::size_t at = 0;
        for (const std::string& author : c.listed) {
            at = xml.find(author, at);
            EXPECT_NE(at, std::string::npos) << c.style << " " << author;
        }
        // Neither IEEE row cites Alpha, so it must be absent beside the placeholder as well as
        // beside Beta.
        if (c.style == "IEEE") {
            EXPECT_EQ(xml.find("Alpha"), std::string::npos) << xml;
        }
    }
}

// With no sources part at all the bibliography still goes in, and the command does not report this
// as a problem.
TEST(InsertBibliography, WithoutAnySourceShowsThePlaceholder) {
    Editor editor = editor_of(para("Text"));
    insert_bibliography(editor, 0);
    EXPECT_NE(editor.document().body.to_xml().find(docx::kNoSources), std::string::npos);
    EXPECT_FALSE(editor.status_message());
}

// The field names the tag without its blanks and quotes a page that is not blank; the
// source keeps its own tag, the citation sits in a citation content control with its
// result written in the style, and the caret follows it.
TEST(CiteSource, TheFieldNamesTheTagWithoutBlanksAndAPageGivenInQuotes) {
    struct Case {
        std::string_view page;
        std::string_view instruction;
        std::string_view result;
    };
    // The second row has a page of white space only, which must leave out both the \p switch and
    // the "p." of the result. In the third, quotes inside the page are escaped in the instruction
    // but stand plain in the result.
    const Case cases[] = {
        {"12", R"( CITATION Smi20 \p "12" \l 3081 )", "(Alpha, 2001, p. 12)"},
        {" \t", R"( CITATION Smi20 \l 3081 )", "(Alpha, 2001)"},
        {R"(4 "b")", R"( CITATION Smi20 \p "4 \"b\"" \l 3081 )", R"((Alpha, 2001, p. 4 "b"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Editor editor = editor_of(para("Seen."));
        store_sources(editor, "APA", book("Smi 20", "Alpha", "A"));
        // Offset 4 lies between "Seen" and the full stop, so the test can see that text on both
        // sides stays in place.
        editor.set_caret(body_place(0, 4), false);
        cite_source(editor, "Smi 20", c.page);
        const std::string xml = editor.document().body.block_xml(0);
        const std::string expected = R"(<w:sdt><w:sdtPr><w:citation/></w:sdtPr><w:sdtContent>)"
                                     R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve">)" +
                                     std::string(c.instruction) + "</w:instrText></w:r>";
        EXPECT_NE(xml.find(expected), std::string::npos) << xml;
        EXPECT_EQ(test::texts(editor)[0], "Seen" + std::string(c.result) + ".");
        // The results are plain ASCII, so their byte size equals their character count. For page
        // 12 the result has 20 characters and the caret belongs at 4 + 20 = 24.
        const Place after = body_place(0, 4 + c.result.size());
        EXPECT_EQ(editor.selection(), (Selection{after, after}));
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        // Blanks are dropped for the field's instruction only; a changed tag here would mean that
        // citing had edited the source.
        EXPECT_EQ(docx::sources(editor.document().package).at(0).tag, "Smi 20");
    }
}

// Numbers follow the first citations: citing a source again repeats its number, and a
// new source cited before it takes 1 and moves the others on. A tag no source has, a
// caret in a table cell or no caret at all cite nothing.
TEST(CiteSource, TheNumberedStyleNumbersByFirstCitation) {
    Editor editor = editor_of(para("x") + para("y") + test::table(test::row(test::cell(para("in")))));
    store_sources(editor, "IEEE", book("a", "Alpha", "A") + book("b", "Beta", "B"));
    editor.set_caret(body_place(1, 1), false);
    cite_source(editor, "a", "");
    // No caret is set between the two calls: the second citation lands right behind the first
    // because the caret follows what was inserted.
    cite_source(editor, "a", "3");
    EXPECT_EQ(test::texts(editor)[1], "y[1][1, p. 3]");
    // Citing b in block 0 puts it ahead of both citations of a. Block 1 must therefore change from
    // 1 to 2, although the caret is not there.
    editor.set_caret(body_place(0, 0), false);
    cite_source(editor, "b", "");
    EXPECT_EQ(test::texts(editor)[0], "[1]x");
    EXPECT_EQ(test::texts(editor)[1], "y[2][2, p. 3]");
    // "[1]" is three characters long, so the caret moves from offset 0 to 3, in front of the "x".
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 3), body_place(0, 3)}));

    // Taken after the three citations that succeed. The three calls below must each be refused
    // without adding a step.
    const std::size_t steps = editor.undo_stack().size();
    cite_source(editor, "c", "");
    // Tag a does have a source, so here only the table cell can be the reason for the refusal, and
    // further down only the missing caret.
    editor.select_exactly(Selection{test::cell_place(2, 0, 0, 0, 0), test::cell_place(2, 0, 0, 0, 0)});
    cite_source(editor, "a", "");
    EXPECT_EQ(editor.status_message(), kNoteInTableCell);
    editor.clear_selection();
    cite_source(editor, "a", "");
    EXPECT_EQ(editor.undo_stack().size(), steps);
}

}  // namespace
}  // namespace voru
