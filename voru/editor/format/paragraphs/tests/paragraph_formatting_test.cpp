/*
 * Runs the editor's paragraph commands on paragraphs built from raw w:pPr XML and compares the
 * properties written, character for character. Each test loads the same styles and numbering, sets
 * a selection, calls the editor and reads the result back. Some tests cover what the editor
 * reports about the selected paragraphs, with indents resolved through styles and list levels.
 * Undo is checked too: a command over several paragraphs is one step, and without a selection it
 * is none.
 */
#include "docx/format/style_edit.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/tests/body_test_support.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// Body gives 6 pt before and 10 pt after; Listed puts its paragraphs in list 1, whose
// first level indents 720 twips with a 360 hanging indent. List 2's level has no indents.
constexpr std::string_view kStyles =
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:style w:type="paragraph" w:styleId="Body"><w:name w:val="Body"/>)"
    R"(<w:pPr><w:spacing w:before="120" w:after="200"/></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Listed"><w:name w:val="Listed"/>)"
    R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr></w:style></w:styles>)";

// Only list 1 with level 0 is defined, so a paragraph that names list 7 refers to nothing.
constexpr std::string_view kNumbering =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/>)"
    R"(<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>)"
    R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num></w:numbering>)";

// Both parts must be accepted, otherwise the style and list cases would fail for reasons unrelated
// to the command.
Editor formatted_editor(std::string_view content) {
    Editor editor = editor_of(content);
    EXPECT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor), kStyles));
    EXPECT_TRUE(docx::set_numbering_xml(test::EditorInternals::document(editor).package, kNumbering));
    return editor;
}

// The run is bold in every paragraph, which lets the clear-formatting tests see whether run
// formatting was kept or removed. The ppr argument is the whole w:pPr element, or empty for none.
std::string with_ppr(std::string_view ppr, std::string_view text = "text") {
    std::string xml = "<w:p>";
    xml.append(ppr).append("<w:r><w:rPr><w:b/></w:rPr><w:t>").append(text).append("</w:t></w:r></w:p>");
    return xml;
}

const docx::Paragraph& paragraph(const Editor& editor, std::size_t block) {
    return docx::test::paragraph_of(editor.document().body, block);
}

using Command = std::function<void(Editor&)>;

// One command and the exact w:pPr it must leave. With whole_paragraph the selection spans all four
// letters of "text"; otherwise the case runs at a caret.
struct WriteCase {
    std::string_view name;
    std::string_view ppr;
    Command command;
    std::string_view written;
    bool whole_paragraph = false;
};

TEST(ParagraphFormatting, WritesTheParagraphProperties) {
    const Command justify = [](Editor& e) { e.set_alignment(3); };
    const Command centre = [](Editor& e) { e.set_alignment(1); };
    // Expected to remove direct settings such as keepNext, indents and alignment, but not the
    // style, the list or a section break, since losing w:sectPr would merge the section with the
    // next.
    const Command clear = [](Editor& e) { e.clear_formatting(); };
    const Command space_before = [](Editor& e) { e.toggle_space_before(); };
    // Alignment codes 0 to 3 write left, center, right and both, and 4 changes nothing. Automatic
    // line spacing is in 240ths of a line, so one and a half is 360 and double 480. The space
    // toggle looks at the effective value: none becomes 240 twips, 12 pt, while the style's 120
    // becomes 0, with the style's 200 after written out beside it.
    const std::vector<WriteCase> cases = {
        {"justify", "", justify, R"(<w:pPr><w:jc w:val="both"/></w:pPr>)"},
        {"centre replaces an alignment, in schema order",
         R"(<w:pPr><w:pStyle w:val="Body"/><w:spacing w:after="0"/><w:jc w:val="right"/><w:rPr/></w:pPr>)", centre,
         R"(<w:pPr><w:pStyle w:val="Body"/><w:spacing w:after="0"/><w:jc w:val="center"/><w:rPr/></w:pPr>)"},
        {"left", R"(<w:pPr><w:jc w:val="end"/></w:pPr>)", [](Editor& e) { e.set_alignment(0); },
         R"(<w:pPr><w:jc w:val="left"/></w:pPr>)"},
        {"right", "", [](Editor& e) { e.set_alignment(2); }, R"(<w:pPr><w:jc w:val="right"/></w:pPr>)"},
        {"an unknown alignment code", R"(<w:pPr><w:jc w:val="center"/></w:pPr>)", [](Editor& e) { e.set_alignment(4); },
         R"(<w:pPr><w:jc w:val="center"/></w:pPr>)"},
        {"double spacing keeps the space after",
         R"(<w:pPr><w:spacing w:after="160" w:line="259" w:lineRule="auto"/></w:pPr>)",
         [](Editor& e) { e.set_line_spacing_double(); },
         R"(<w:pPr><w:spacing w:after="160" w:line="480" w:lineRule="auto"/></w:pPr>)"},
        {"one and a half, over an exact rule", R"(<w:pPr><w:spacing w:line="300" w:lineRule="exact"/></w:pPr>)",
         [](Editor& e) { e.set_line_spacing_one_and_half(); },
         R"(<w:pPr><w:spacing w:line="360" w:lineRule="auto"/></w:pPr>)"},
        {"single", "", [](Editor& e) { e.set_line_spacing_single(); },
         R"(<w:pPr><w:spacing w:line="240" w:lineRule="auto"/></w:pPr>)"},
        {"space before where there is none", "", space_before,
         R"(<w:pPr><w:spacing w:before="240" w:after="0"/></w:pPr>)"},
        {"space before off where the style gives 6 pt", R"(<w:pPr><w:pStyle w:val="Body"/></w:pPr>)", space_before,
         R"(<w:pPr><w:pStyle w:val="Body"/><w:spacing w:before="0" w:after="200"/></w:pPr>)"},
        {"space before drops automatic spacing",
         R"(<w:pPr><w:spacing w:before="100" w:beforeAutospacing="1" w:afterAutospacing="1"/></w:pPr>)", space_before,
         R"(<w:pPr><w:spacing w:before="0" w:after="0"/></w:pPr>)"},
        {"normal style", R"(<w:pPr><w:pStyle w:val="Body"/><w:jc w:val="center"/></w:pPr>)",
         [](Editor& e) { e.clear_paragraph_style(); }, R"(<w:pPr><w:jc w:val="center"/></w:pPr>)"},
        {"clear formatting keeps style and list",
         R"(<w:pPr><w:pStyle w:val="Listed"/><w:keepNext/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr>)"
         R"(<w:ind w:left="1440"/><w:jc w:val="center"/></w:pPr>)",
         clear,
         R"(<w:pPr><w:pStyle w:val="Listed"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr>)"},
        {"clear formatting keeps the section break",
         R"(<w:pPr><w:spacing w:before="100"/><w:rPr><w:b/></w:rPr><w:sectPr><w:pgSz w:w="11906"/></w:sectPr></w:pPr>)",
         clear, R"(<w:pPr><w:sectPr><w:pgSz w:w="11906"/></w:sectPr></w:pPr>)", true},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = formatted_editor(with_ppr(c.ppr));
        editor.select_exactly(Selection{body_place(0, 0), body_place(0, c.whole_paragraph ? 4 : 0)});
        c.command(editor);
        // Compared as text, so attribute and child order count too.
        EXPECT_EQ(paragraph(editor, 0).ppr, c.written);
        // Parsing the body again shows that the written XML is still one readable block.
        EXPECT_EQ(docx::test::reparsed(editor.document().body).blocks.size(), 1u);
    }
}

TEST(ParagraphFormatting, ClearFormattingKeepsRunsAtACaretAndClearsThemOverASelection) {
    Editor editor = formatted_editor(with_ppr(R"(<w:pPr><w:jc w:val="center"/></w:pPr>)", "bold"));
    editor.select_exactly(Selection{body_place(0, 2), body_place(0, 2)});
    // At a caret the italic has no text to act on, so it waits as a pending format, which clearing
    // must drop.
    editor.apply_run_format({docx::RunFormatChange::Toggle{docx::RunToggle::Italic, true}});
    ASSERT_TRUE(editor.pending_format());
    editor.clear_formatting();
    EXPECT_FALSE(editor.pending_format());
    EXPECT_EQ(paragraph(editor, 0).ppr, "");
    // With only a caret the paragraph loses its properties but the bold run is untouched.
    EXPECT_EQ(paragraph(editor, 0).runs.at(0).rpr, "<w:rPr><w:b/></w:rPr>");

    editor.select_exactly(Selection{body_place(0, 0), body_place(0, 4)});
    editor.clear_formatting();
    for (const docx::Run& run : paragraph(editor, 0).runs) EXPECT_EQ(run.rpr, "");
    // The two clears are the only steps; the pending italic recorded none.
    EXPECT_EQ(editor.undo_stack().size(), 2u);
    editor.undo();
    editor.undo();
    EXPECT_EQ(paragraph(editor, 0).ppr, R"(<w:pPr><w:jc w:val="center"/></w:pPr>)");
}

// The first paragraph decides for all: it has no space before, so both get 240, although the
// second already had 60. Its space after of 100 also replaces the second's 300.
TEST(ParagraphFormatting, SpaceBeforeGivesEveryParagraphTheFirstOnesSpacing) {
    Editor editor = formatted_editor(with_ppr(R"(<w:pPr><w:spacing w:after="100"/></w:pPr>)") +
                                     with_ppr(R"(<w:pPr><w:spacing w:before="60" w:after="300"/></w:pPr>)"));
    editor.select_exactly(Selection{body_place(0, 0), body_place(1, 2)});
    editor.toggle_space_before();
    // An added attribute goes after the existing one, while the second paragraph's w:before is
    // changed in place.
    EXPECT_EQ(paragraph(editor, 0).ppr, R"(<w:pPr><w:spacing w:after="100" w:before="240"/></w:pPr>)");
    EXPECT_EQ(paragraph(editor, 1).ppr, R"(<w:pPr><w:spacing w:before="240" w:after="100"/></w:pPr>)");
    EXPECT_EQ(editor.undo_stack().size(), 1u);
}

TEST(ParagraphFormatting, ReadsAlignmentAndResolvedProperties) {
    const std::string list_item = R"(<w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr>)";
    Editor editor = formatted_editor(
        with_ppr(R"(<w:pPr><w:jc w:val="distribute"/></w:pPr>)") + with_ppr(list_item) +
        with_ppr(R"(<w:pPr><w:pStyle w:val="Listed"/></w:pPr>)") +
        with_ppr(R"(<w:pPr><w:pStyle w:val="Listed"/><w:ind w:left="100" w:firstLine="40"/></w:pPr>)") +
        with_ppr(R"(<w:pPr><w:numPr><w:numId w:val="7"/></w:numPr></w:pPr>)") +
        table(row(cell(with_ppr(R"(<w:pPr><w:jc w:val="right"/></w:pPr>)")))));
    editor.clear_selection();
    // 255 means there is no caret to read an alignment from.
    EXPECT_EQ(editor.caret_alignment(), 255);
    EXPECT_EQ(editor.resolved_paragraph_properties(), std::nullopt);
    EXPECT_EQ(editor.first_selected_paragraph(), nullptr);

    editor.select_exactly(Selection{body_place(0, 0), body_place(0, 0)});
    // Distributed text is reported with the same code as justified.
    EXPECT_EQ(editor.caret_alignment(), 3);
    // The address is compared: the result points into the document and is not a copy.
    EXPECT_EQ(editor.first_selected_paragraph(), &paragraph(editor, 0));
    editor.select_exactly(Selection{cell_place(5, 0, 0, 0, 1), cell_place(5, 0, 0, 0, 1)});
    EXPECT_EQ(editor.caret_alignment(), 2);

    // Expected indents are in points, 20 twips each: the list's 720 and 360 hanging give 36 and
    // -18, while block 3's own 100 and 40 give 5 and 2 with nothing taken from its list.
    struct IndentCase {
        std::size_t block;
        float left;
        float first_line;
    };
    // The list level's indents when the paragraph has none of its own; its own
    // otherwise; a list without that level leaves the resolved ones.
    const std::vector<IndentCase> cases = {{1, 36.0F, -18.0F}, {2, 36.0F, -18.0F}, {3, 5.0F, 2.0F}, {4, 0.0F, 0.0F}};
    for (const IndentCase& c : cases) {
        SCOPED_TRACE(c.block);
        editor.select_exactly(Selection{body_place(c.block, 0), body_place(c.block, 0)});
        const auto props = editor.resolved_paragraph_properties();
        ASSERT_TRUE(props);
        EXPECT_EQ(props->indent_left, c.left);
        EXPECT_EQ(props->first_line, c.first_line);
    }
}

// The selection covers four blocks but two entries come back. The table is left out, and so is the
// last paragraph, which carries a tracked property change. The first loses its w:sectPr, so
// whoever uses the properties cannot bring a section break along.
TEST(ParagraphFormatting, HandsOutPropertiesWithoutSectionBreaks) {
    Editor editor = formatted_editor(
        with_ppr(
            R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr><w:sectPr><w:pgSz w:w="11906"/></w:sectPr></w:pPr>)") +
        table(row(cell(para("in a cell")))) + para("plain") +
        with_ppr(
            R"(<w:pPr><w:pPrChange w:id="3" w:author="A"><w:pPr><w:jc w:val="left"/></w:pPr></w:pPrChange></w:pPr>)"));
    editor.clear_selection();
    EXPECT_TRUE(editor.selected_paragraph_properties().empty());
    editor.select_exactly(Selection{body_place(0, 0), body_place(3, 1)});
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr>)"}, {2, ""}};
    EXPECT_EQ(editor.selected_paragraph_properties(), expected);
}

TEST(ParagraphFormatting, EveryCommandIsOneUndoStepAndNothingWithoutASelection) {
    const std::vector<Command> commands = {
        [](Editor& e) { e.set_alignment(1); },          [](Editor& e) { e.set_line_spacing_double(); },
        [](Editor& e) { e.set_line_spacing_single(); }, [](Editor& e) { e.set_line_spacing_one_and_half(); },
        [](Editor& e) { e.clear_paragraph_style(); },   [](Editor& e) { e.toggle_space_before(); },
        [](Editor& e) { e.clear_formatting(); },
    };
    // The style and the alignment are chosen so that each of the seven commands alters something;
    // otherwise the comparison with the XML before would fail.
    const std::string content =
        with_ppr(R"(<w:pPr><w:pStyle w:val="Body"/><w:jc w:val="right"/></w:pPr>)") + with_ppr("");
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        Editor editor = formatted_editor(content);
        editor.clear_selection();
        // The same editor is used twice: first without a selection, where neither step nor
        // revision may appear, then over two paragraphs, where one undo must bring both back.
        const std::uint64_t revision = editor.revision();
        commands[i](editor);
        EXPECT_TRUE(editor.undo_stack().empty());
        EXPECT_EQ(editor.revision(), revision);

        editor.select_exactly(Selection{body_place(0, 1), body_place(1, 1)});
        const std::string before = editor.document().body.to_xml();
        commands[i](editor);
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        EXPECT_NE(editor.document().body.to_xml(), before);
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), before);
    }
}

}  // namespace
}  // namespace voru
