/*
 * Checks how a link is found at the caret, what target it reports, how text typed behind it is
 * formatted, and how it is unwrapped. The same cases run over the ways a document can store a
 * link: a w:hyperlink element, a simple field and a complex field. The helpers build a
 * one-paragraph document in which "Hello " comes before the link, so the link starts at offset 6,
 * and the caret has to be set before a command is called. Results are compared as XML, and undo
 * has to bring back the earlier XML exactly.
 */
#include "voru/editor/references/links/hyperlink_commands.hpp"

#include "docx/fields/field_update.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::row;
using test::table;

// The trailing space counts, and xml:space="preserve" keeps it: these six characters are what put
// the link at offset 6.
constexpr std::string_view kHello = R"(<w:r><w:t xml:space="preserve">Hello </w:t></w:r>)";

// An editor whose main part has the relationship rId7 to an external address.
Editor linked_editor(std::string_view content) {
    using docx::test::relationship;
    using docx::test::rels_part;
    // The ampersand in the relationship's target is escaped here as XML demands; the tests expect
    // it back as a plain "&".
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", docx::test::content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/" + test::kMainPart))},
        {test::kMainPart, docx::test::document(content)},
        {"word/_rels/document.xml.rels",
         rels_part(relationship("rId7", "hyperlink", "https://example.com/?a=1&amp;b=2", R"( TargetMode="External")"))},
    };
    auto editor = Editor::open(docx::test::make_archive(parts), std::nullopt, "test");
    EXPECT_TRUE(editor) << (editor ? "" : editor.error());
    // EXPECT_TRUE records a failure but goes on, and ASSERT_TRUE cannot be used in a function that
    // returns a value, so the abort keeps the next line from reading an editor that is not there.
    if (!editor) std::abort();
    return std::move(*editor);
}

// Five characters in two runs, of which only the second is bold. This shows whether formatting
// other than the Hyperlink style survives run by run.
std::string link_runs() {
    return R"(<w:r><w:rPr><w:rStyle w:val="Hyperlink"/></w:rPr><w:t>Wor</w:t></w:r>)"
           R"(<w:r><w:rPr><w:rStyle w:val="Hyperlink"/><w:b/></w:rPr><w:t>ld</w:t></w:r>)";
}

// The "!" behind the link gives the tests ordinary text on both sides of it.
std::string paragraph_with(std::string_view link) {
    return "<w:p>" + std::string(kHello) + std::string(link) + "<w:r><w:t>!</w:t></w:r></w:p>";
}

// Leaves the caret at the given offset, so a command called afterwards acts on that same place.
std::optional<HyperlinkAtCaret> link_at(Editor& editor, std::size_t at) {
    editor.set_caret(body_place(0, at), false);
    return hyperlink_at_caret(editor);
}

TEST(HyperlinkAtCaret, FoundAtTheRunStartOrOneCharacterAfter) {
    Editor editor = linked_editor(paragraph_with(R"(<w:hyperlink r:id="rId7">)" + link_runs() + "</w:hyperlink>"));
    // Both hits give 6, the link's start, even with the caret at 7. Offset 8 is still inside the
    // five-character link but no longer finds it.
    const HyperlinkAtCaret found{0, 6, "https://example.com/?a=1&b=2"};
    EXPECT_EQ(link_at(editor, 6), found);
    EXPECT_EQ(link_at(editor, 7), found);
    EXPECT_FALSE(link_at(editor, 5));
    EXPECT_FALSE(link_at(editor, 8));
    editor.clear_selection();
    EXPECT_FALSE(hyperlink_at_caret(editor));
}

TEST(HyperlinkAtCaret, TargetOfEachKind) {
    // A relationship id wins over an anchor on the same element. Targets inside the document,
    // whether from w:anchor or from the field switch \l, are reported with a leading "#". A file:
    // target is reported just as it is written.
    const std::pair<std::string, std::string> cases[] = {
        {R"(<w:hyperlink r:id="rId7" w:anchor="ignored">)" + link_runs() + "</w:hyperlink>",
         "https://example.com/?a=1&b=2"},
        // A relationship the part does not have still makes a link, without a target.
        {R"(<w:hyperlink r:id="rId9">)" + link_runs() + "</w:hyperlink>", ""},
        {R"(<w:hyperlink w:anchor="_Toc1">)" + link_runs() + "</w:hyperlink>", "#_Toc1"},
        {R"(<w:fldSimple w:instr=" HYPERLINK &quot;mailto:a@b.c&quot; ">)" + link_runs() + "</w:fldSimple>",
         "mailto:a@b.c"},
        {docx::complex_field_xml(R"(HYPERLINK \l "Part2")", "World", "", false), "#Part2"},
        {docx::complex_field_xml(R"(HYPERLINK "file:///etc/passwd")", "World", "", false), "file:///etc/passwd"},
    };
    for (const auto& [link, target] : cases) {
        Editor editor = linked_editor(paragraph_with(link));
        const auto found = link_at(editor, 6);
        ASSERT_TRUE(found) << link;
        EXPECT_EQ(found->target, target) << link;
    }
}

TEST(Hyperlinks, TextTypedAfterALinkIsPlain) {
    const std::string bold_link_run =
        R"(<w:r><w:rPr><w:rStyle w:val="Hyperlink"/><w:b/></w:rPr><w:t>World</w:t></w:r>)";
    // The Hyperlink style is dropped from the typed text in each case. link_runs() ends in a bold
    // run, yet the typed text is not bold after it; bold goes on only where the link's single run
    // is bold.
    const std::pair<std::string, std::string> cases[] = {
        {R"(<w:hyperlink r:id="rId7" w:history="1">)" + link_runs() + "</w:hyperlink>", ""},
        // The link's other formatting goes on.
        {R"(<w:hyperlink w:anchor="x">)" + bold_link_run + "</w:hyperlink>", "<w:rPr><w:b/></w:rPr>"},
        {R"(<w:fldSimple w:instr=" HYPERLINK \l x ">)" + link_runs() + "</w:fldSimple>", ""},
        {docx::complex_field_xml(R"(HYPERLINK "https://example.com")", "World",
                                 R"(<w:rPr><w:rStyle w:val="Hyperlink"/></w:rPr>)", false),
         ""},
    };
    for (const auto& [link, rpr] : cases) {
        Editor editor = linked_editor("<w:p>" + std::string(kHello) + link + "</w:p>");
        const std::string before = editor.document().body.to_xml();
        // Six characters of "Hello " and five of the link make 11, the end of the paragraph and
        // directly behind the link.
        editor.set_caret(body_place(0, 11), false);
        ASSERT_TRUE(editor.insert_text("."));
        const std::vector<docx::Run>& runs = editor.document().body.blocks[0]->paragraph()->runs;
        // The text, the link and the typed run: the typing must neither go into the link nor split
        // it.
        ASSERT_EQ(runs.size(), 3u) << link;
        // The link is held as raw XML and has to stay the same to the byte.
        EXPECT_EQ(std::string(*runs[1].raw), link);
        EXPECT_FALSE(runs[2].raw) << link;
        EXPECT_EQ(runs[2].text, ".");
        EXPECT_EQ(runs[2].rpr.str(), rpr) << link;
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), before) << link;
    }
}

TEST(HyperlinkAtCaret, NeverInATableCell) {
    const std::string link = R"(<w:p><w:hyperlink w:anchor="x">)" + link_runs() + "</w:hyperlink></w:p>";
    Editor editor = linked_editor(table(row(cell(link) + cell("<w:p/>") + cell("<w:p/>"))));
    // Offset 0 is the start of the link in the first cell, a place where a link in body text would
    // be found.
    editor.set_caret(test::cell_place(0, 0, 0, 0, 0), false);
    EXPECT_FALSE(hyperlink_at_caret(editor));
    remove_hyperlink(editor);
    EXPECT_EQ(editor.status_message(), "Put the caret in a link first.");
    EXPECT_TRUE(editor.undo_stack().empty());
}

TEST(RemoveHyperlink, KeepsTheRunsAndTheirOtherFormatting) {
    // The plain run joins the text before it once the paragraph is written anew.
    const std::string kept =
        R"(<w:t xml:space="preserve">Hello </w:t><w:t>Wor</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>ld</w:t></w:r></w:p>)";
    const std::string links[] = {
        R"(<w:hyperlink r:id="rId7" w:history="1">)" + link_runs() + "</w:hyperlink>",
        R"(<w:fldSimple w:instr=" HYPERLINK \l x ">)" + link_runs() + "</w:fldSimple>",
    };
    for (const std::string& link : links) {
        // The same link earlier in the paragraph stays: only the one at the caret goes.
        Editor editor = linked_editor("<w:p>" + link + std::string(kHello) + link + "</w:p>");
        const std::string before = editor.document().body.to_xml();
        // The first link takes 5 characters and "Hello " 6, so 11 is the start of the second link.
        editor.set_caret(body_place(0, 11), false);
        remove_hyperlink(editor);
        const std::string xml = editor.document().body.to_xml();
        // The match starts at the paragraph tag, so it also proves that the first link was left
        // untouched.
        EXPECT_NE(xml.find("<w:p>" + link + "<w:r>" + kept), std::string::npos) << xml;
        EXPECT_FALSE(editor.status_message());
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        // The block must still be readable as a paragraph with runs after it was rewritten.
        EXPECT_TRUE(editor.document().body.blocks[0]->paragraph());
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), before);
    }
}

TEST(RemoveHyperlink, AComplexFieldKeepsOnlyItsResult) {
    const std::string field = docx::complex_field_xml(R"(HYPERLINK "https://example.com")", "World",
                                                      R"(<w:rPr><w:rStyle w:val="Hyperlink"/></w:rPr>)", false);
    Editor editor = linked_editor(paragraph_with(field));
    editor.set_caret(body_place(0, 6), false);
    remove_hyperlink(editor);
    const std::string xml = editor.document().body.to_xml();
    // None of the three texts has formatting left, so they end up in one run, each in its own w:t.
    EXPECT_NE(xml.find(R"(<w:p><w:r><w:t xml:space="preserve">Hello </w:t><w:t>World</w:t><w:t>!</w:t></w:r></w:p>)"),
              std::string::npos)
        << xml;
    // Neither the field's markers nor its instruction may stay behind as leftovers around the
    // result.
    EXPECT_EQ(xml.find("fldChar"), std::string::npos);
    EXPECT_EQ(xml.find("HYPERLINK"), std::string::npos);
}

TEST(RemoveHyperlink, WhatCannotBeUnwrapped) {
    // A self-closing link has no runs to keep; the step taken stays.
    Editor editor = linked_editor(paragraph_with(R"(<w:hyperlink w:anchor="x"/>)"));
    // Besides checking that the empty link is found, this sets the caret that remove_hyperlink
    // acts on.
    const auto found = link_at(editor, 6);
    ASSERT_TRUE(found);
    remove_hyperlink(editor);
    EXPECT_EQ(editor.status_message(), "That link could not be removed.");
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    Editor plain = linked_editor(paragraph_with(""));
    plain.set_caret(body_place(0, 2), false);
    remove_hyperlink(plain);
    EXPECT_EQ(plain.status_message(), "Put the caret in a link first.");
    // Without a link at the caret the command stops before it takes an undo step, unlike the
    // failed removal above.
    EXPECT_TRUE(plain.undo_stack().empty());
}

}  // namespace
}  // namespace voru
