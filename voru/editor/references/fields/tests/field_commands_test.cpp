/*
 * Exercises the field commands on documents assembled from raw field XML: moving between fields,
 * updating, locking and unlinking them. Most cases build an editor, place a caret or selection,
 * run one command and then compare the serialized body, the status message and the number of undo
 * steps. Page numbers are handed in as one entry per body block, so a field's expected result
 * follows from the block it stands in. Later cases run the commands over every .docx fixture and
 * take the page numbers from a real layout session.
 */
#include "voru/editor/references/fields/field_commands.hpp"

#include "docx/body/block_text.hpp"
#include "platform/text_system.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <array>
#include <filesystem>
#include <fstream>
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

// The text goes in unescaped, so callers must pass XML-ready strings. The tests search the saved
// body for this exact spelling, including the space on each side of the instruction.
std::string simple(std::string_view instruction, std::string_view result) {
    std::string xml = R"(<w:fldSimple w:instr=" )";
    xml.append(instruction).append(R"( "><w:r><w:t>)").append(result).append("</w:t></w:r></w:fldSimple>");
    return xml;
}

// `begin_attrs` is pasted straight after the fldCharType attribute, so it has to start with a
// space. An empty `result` writes no run between the separate and end marks, which gives a field
// without a result.
std::string complex(std::string_view instruction, std::string_view result, std::string_view begin_attrs = "") {
    std::string xml = R"(<w:r><w:fldChar w:fldCharType="begin")";
    xml.append(begin_attrs).append(R"(/></w:r><w:r><w:instrText xml:space="preserve"> )").append(instruction);
    xml.append(R"( </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)");
    if (!result.empty()) xml.append("<w:r><w:t>").append(result).append("</w:t></w:r>");
    return xml.append(R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)");
}

std::string text_run(std::string_view text) {
    return std::string(R"(<w:r><w:t xml:space="preserve">)").append(text).append("</w:t></w:r>");
}

std::string p(std::string_view content) { return "<w:p>" + std::string(content) + "</w:p>"; }

// A fixed time keeps the results of date fields the same on every run.
constexpr docx::DateTime kNow{.year = 2026, .month = 3, .day = 5, .hour = 9, .minute = 5, .second = 0};

std::string field_body_xml(const Editor& editor) { return editor.document().body.to_xml(); }

bool holds(const Editor& editor, std::string_view text) { return field_body_xml(editor).find(text) != std::string::npos; }

// The first call sets the anchor and the second extends to `to`, which becomes the focus. `from`
// may lie after `to`, which gives a backward selection.
void select(Editor& editor, const Place& from, const Place& to) {
    editor.set_caret(from, false);
    editor.set_caret(to, true);
}

// Fields at (0, 0), (1, 2) and (1, 3), and one in a table cell (block 2).
Editor field_document() {
    // The body has four blocks, so a page list for it needs four entries. The table is block 2,
    // and its field is in the first of three cells.
    return editor_of(p(simple("PAGE", "1")) + p(text_run("ab") + simple("PAGE", "1") + simple("PAGE", "1")) +
                     table(row(cell(p(simple("PAGE", "1"))) + cell(para("")) + cell(para("")))) + para("end"));
}

TEST(GoToField, MovesStrictlyPastTheCaretAndSkipsTableCells) {
    const struct {
        std::optional<Place> caret;
        bool forward;
        std::optional<Place> expected;
    } cases[] = {
        {std::nullopt, true, body_place(1, 2)},  // from (0, 0): the field there is not "after"
        {std::nullopt, false, std::nullopt},
        {body_place(0, 0), true, body_place(1, 2)},
        {body_place(1, 2), true, body_place(1, 3)},
        {body_place(1, 2), false, body_place(0, 0)},
        {body_place(1, 3), true, std::nullopt},  // the cell's field is never reached
        {body_place(3, 1), false, body_place(1, 3)},
        {cell_place(2, 0, 0, 0, 0), true, std::nullopt},  // from a cell: past its table
        {cell_place(2, 0, 0, 0, 0), false, body_place(1, 3)},
    };
    for (const auto& c : cases) {
        Editor editor = field_document();
        // Without a caret in the case, the selection stays as the new editor set it.
        if (c.caret) editor.set_caret(*c.caret, false);
        // Moving to a field is no edit, so the undo stack and the revision must be the same
        // afterwards whether or not a field was found. The jump count goes up by one only when the
        // caret moves.
        const auto before = editor.selection();
        const std::size_t steps = editor.undo_stack().size();
        const std::uint64_t revision = editor.revision();
        const std::uint64_t jumps = editor.caret_jumps();
        go_to_field(editor, c.forward);
        if (c.expected) {
            ASSERT_TRUE(editor.selection());
            EXPECT_EQ(editor.selection()->focus, *c.expected);
            EXPECT_TRUE(editor.selection()->collapsed());
            EXPECT_EQ(editor.caret_jumps(), jumps + 1);
            EXPECT_FALSE(editor.status_message());
        } else {
            EXPECT_EQ(editor.selection(), before);
            EXPECT_EQ(editor.status_message(), kNoMoreFields);
        }
        EXPECT_EQ(editor.undo_stack().size(), steps);
        EXPECT_EQ(editor.revision(), revision);
    }
}

TEST(UpdateFields, WholeDocumentUsesThePagesGivenAndReachesTableCells) {
    Editor editor = field_document();
    // Entries go by block, not by field: block 0 shows 3, both fields of block 1 show 4, and the
    // field in the cell takes the 7 of its table. The 8 belongs to the last paragraph, which has
    // no field.
    const std::array<std::uint32_t, 4> pages{3, 4, 7, 8};
    update_fields(editor, pages, false, kNow);
    const std::string xml = field_body_xml(editor);
    EXPECT_NE(xml.find(simple("PAGE", "3")), std::string::npos) << xml;
    EXPECT_NE(xml.find(simple("PAGE", "4") + simple("PAGE", "4")), std::string::npos) << xml;
    EXPECT_NE(xml.find(simple("PAGE", "7")), std::string::npos) << xml;
    EXPECT_FALSE(editor.status_message());
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    editor.undo();
    EXPECT_FALSE(holds(editor, simple("PAGE", "3")));
}

TEST(UpdateFields, AShorterResultKeepsTheCaretInsideItsParagraph) {
    Editor editor = editor_of(p(text_run("p") + simple("PAGE", "100")));
    // The paragraph reads "p100" and the caret is at its end, offset 4. With page 2 it reads "p2",
    // so offset 4 no longer exists and the caret has to come back to 2.
    editor.set_caret(body_place(0, 4), false);
    const std::array<std::uint32_t, 1> pages{2};
    update_fields(editor, pages, false, kNow);
    EXPECT_EQ(editor.selection()->focus, body_place(0, 2));
}

TEST(UpdateFields, UpToDateDocumentSaysSoAndStillTakesAStep) {
    Editor editor = field_document();
    // Each field already shows 1, so the update computes the same results and the body must stay
    // identical to the byte.
    const std::array<std::uint32_t, 4> pages{1, 1, 1, 1};
    const std::string before = field_body_xml(editor);
    update_fields(editor, pages, false, kNow);
    EXPECT_EQ(editor.status_message(), kFieldsUpToDate);
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_EQ(field_body_xml(editor), before);

    // A document without fields gets a different message from one whose fields are all current.
    Editor without_fields = editor_of(para("No fields here."));
    update_fields(without_fields, {}, false, kNow);
    EXPECT_EQ(without_fields.status_message(), kNoFieldsToUpdate);
}

TEST(UpdateFields, LockedFieldsKeepTheirResults) {
    for (const std::string_view value : {"1", "true", "on"}) {
        // The attribute starts with a space so that it can follow either the fldCharType attribute
        // or the element name.
        const std::string attr = std::string(R"( w:fldLock=")") + std::string(value) + "\"";
        Editor editor =
            editor_of(p(complex("PAGE", "1", attr)) +
                      p(R"(<w:fldSimple)" + attr + R"( w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple>)"));
        // Neither 5 nor 6 is the stored result, so a lock that was ignored would show up in either
        // paragraph. Locked fields still count as fields, hence the message that all is up to date
        // rather than that there are none.
        const std::array<std::uint32_t, 2> pages{5, 6};
        update_fields(editor, pages, false, kNow);
        EXPECT_EQ(editor.status_message(), kFieldsUpToDate) << value;
        EXPECT_FALSE(holds(editor, "<w:t>5</w:t>")) << value;
        EXPECT_FALSE(holds(editor, "<w:t>6</w:t>")) << value;
    }
}

TEST(UpdateFields, CurrentFieldModeTakesTheFieldAtTheFocus) {
    // Two adjacent fields showing "11" (offsets 2 to 4) and "22" (4 to 6).
    const std::string doc = p(text_run("ab") + simple("PAGE", "11") + complex("PAGE", "22"));
    // The single entry serves both fields, as they share block 0. Only the choice of field decides
    // which result becomes 9.
    const std::array<std::uint32_t, 1> pages{9};
    const struct {
        std::size_t from;
        std::size_t to;
        std::string_view updated;
        std::string_view kept;
    } cases[] = {
        {0, 4, "<w:t>9</w:t></w:r></w:fldSimple>", "<w:t>22</w:t>"},  // just after the first result
        {5, 6, "<w:t>9</w:t></w:r><w:r><w:fldChar", "<w:t>11</w:t>"},  // just after the second
    };
    for (const auto& c : cases) {
        Editor editor = editor_of(doc);
        select(editor, body_place(0, c.from), body_place(0, c.to));
        update_fields(editor, pages, true, kNow);
        EXPECT_FALSE(editor.status_message()) << c.to;
        EXPECT_TRUE(holds(editor, c.updated)) << field_body_xml(editor);
        EXPECT_TRUE(holds(editor, c.kept)) << field_body_xml(editor);
        EXPECT_EQ(editor.undo_stack().size(), 1U);
    }
}

TEST(UpdateFields, CurrentFieldModeWithoutAFieldAtTheFocusSaysSo) {
    Editor editor = editor_of(p(text_run("abc") + simple("PAGE", "1")) + para("x"));
    const std::array<std::uint32_t, 2> pages{2, 2};
    // The only field is in block 0 while the selection lies wholly in block 1, so nothing is at
    // the focus. The command still takes its undo step.
    select(editor, body_place(1, 0), body_place(1, 1));
    update_fields(editor, pages, true, kNow);
    EXPECT_EQ(editor.status_message(), kNoFieldsToUpdate);
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_TRUE(holds(editor, simple("PAGE", "1")));

    // A cell's paragraph 0 is not the body's block 0, whose field stays as it was.
    Editor in_cell = field_document();
    // This selection covers the cell's own field, and that one is left alone too. Updating the
    // current field works on body paragraphs only, unlike updating the whole document, which
    // reaches into cells.
    select(in_cell, cell_place(2, 0, 0, 0, 0), cell_place(2, 0, 0, 0, 1));
    const std::array<std::uint32_t, 4> pages_in_cell{5, 5, 5, 5};
    update_fields(in_cell, pages_in_cell, true, kNow);
    EXPECT_EQ(in_cell.status_message(), kNoFieldsToUpdate);
    EXPECT_FALSE(holds(in_cell, simple("PAGE", "5")));
}

TEST(UpdateFields, DateFieldsReadTheDateGiven) {
    // The quotes are written as entities because the instruction ends up inside an XML attribute.
    // No page list is needed for a date, and the picture turns day 5 of month 3 into "5 March
    // 2026".
    Editor editor = editor_of(p(simple(R"(DATE \@ &quot;d MMMM yyyy&quot;)", "old")));
    update_fields(editor, {}, false, kNow);
    EXPECT_TRUE(holds(editor, "5 March 2026")) << field_body_xml(editor);
}

TEST(FieldsInSelection, CollapsedCaretTakesARunStartingAtItOrOneBefore) {
    Editor editor = editor_of(p(text_run("ab") + simple("PAGE", "1") + text_run("cd") + simple("PAGE", "2")));
    const struct {
        std::size_t at;
        // The text is "ab1cd2", so the fields start at 2 and 5 and are one character long. A caret
        // at 2 or 3 touches the first and one at 5 or 6 the second, while 1 and 4 touch neither.
        std::vector<std::size_t> offsets;
    } cases[] = {{1, {}}, {2, {2}}, {3, {2}}, {4, {}}, {5, {5}}, {6, {5}}};
    for (const auto& c : cases) {
        editor.set_caret(body_place(0, c.at), false);
        std::vector<std::size_t> offsets;
        for (const FieldRun& run : fields_in_selection(editor)) offsets.push_back(run.offset);
        EXPECT_EQ(offsets, c.offsets) << c.at;
    }
    // A backward selection over the whole paragraph finds both fields, so the direction does not
    // matter.
    select(editor, body_place(0, 6), body_place(0, 0));
    EXPECT_EQ(fields_in_selection(editor).size(), 2U);
}

TEST(FieldsInSelection, NothingInATableCell) {
    Editor editor = field_document();
    // The caret is right at the cell's field, yet the selection yields no fields. Locking and
    // unlinking then do nothing, without even an undo step.
    editor.set_caret(cell_place(2, 0, 0, 0, 0), false);
    EXPECT_TRUE(fields_in_selection(editor).empty());
    set_fields_locked(editor, true);
    unlink_fields(editor);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_FALSE(holds(editor, "fldLock"));
}

TEST(SetFieldsLocked, LocksEachStartOnceAndUnlocksBothForms) {
    // The outer IF field carries a complete PAGE field inside its instruction, and that inner one
    // is locked from the start with the value "true".
    const std::string nested =
        R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> IF </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="begin" w:fldLock="true"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
        R"(<w:r><w:t>x</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
    Editor editor = editor_of(p(simple("PAGE", "1") + text_run("-") + nested));
    // The paragraph shows "1-x", as the whole nested construction contributes only its outer
    // result, so 0 to 3 covers everything.
    select(editor, body_place(0, 0), body_place(0, 3));
    const std::string before = field_body_xml(editor);

    set_fields_locked(editor, true);
    std::string xml = field_body_xml(editor);
    EXPECT_NE(xml.find(R"(<w:fldSimple w:fldLock="1" w:instr=" PAGE ">)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<w:fldChar w:fldCharType="begin" w:fldLock="1"/></w:r><w:r><w:instrText> IF)"),
              std::string::npos)
        << xml;
    // The inner field was locked already and keeps its "true". A second fldLock attribute on the
    // same element would make the XML invalid.
    EXPECT_NE(xml.find(R"(<w:fldChar w:fldCharType="begin" w:fldLock="true"/>)"), std::string::npos) << xml;
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    // Locking rewrites the markup within the runs. The simple field, the dash and the nested field
    // remain three runs.
    EXPECT_EQ(editor.document().body.blocks[0]->paragraph()->runs.size(), 3U);

    // Unlocking clears every lock in the selected fields, including the inner one that was there
    // before the first command. Only the two undos bring that one back.
    set_fields_locked(editor, false);
    EXPECT_FALSE(holds(editor, "fldLock"));
    EXPECT_EQ(editor.undo_stack().size(), 2U);
    editor.undo();
    editor.undo();
    EXPECT_EQ(field_body_xml(editor), before);
}

TEST(SetFieldsLocked, NoFieldsNoStep) {
    Editor editor = editor_of(para("plain"));
    editor.set_caret(body_place(0, 2), false);
    // With no field near the caret the command ends without a step or a message, unlike the update
    // command, which reports that there is nothing to update.
    set_fields_locked(editor, true);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_FALSE(editor.status_message());
}

TEST(UnlinkFields, ReplacesEveryFieldByItsResultFromTheLast) {
    Editor editor = editor_of(p(simple("PAGE", "7") + text_run(" of ") + complex("NUMPAGES", "9") + text_run(" / ") +
                                complex("PAGE", "") + R"(<w:fldSimple w:instr=" PAGE "/>)"));
    select(editor, body_place(0, 0), body_place(0, 8));
    unlink_fields(editor);
    const std::string xml = field_body_xml(editor);
    // Equal first and last positions mean that the attribute occurs no more than once. Complex
    // fields do not count here, since they keep their instruction in a w:instrText element.
    EXPECT_EQ(xml.find("w:instr="), xml.rfind("w:instr=")) << xml;  // only the self-closing one is left
    EXPECT_EQ(xml.find("NUMPAGES"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> PAGE )"),
              std::string::npos)
        << xml;  // the field without a result stays
    // The visible text is the same as before: "7" and "9" are now ordinary text between the
    // untouched runs.
    EXPECT_EQ(docx::block_text(*editor.document().body.blocks[0]), "7 of 9 / ");
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    editor.undo();
    EXPECT_TRUE(holds(editor, "NUMPAGES"));
}

// These helpers work on the XML of one field run. Locking a locked field changes nothing,
// unlocking removes the attribute whatever its value, and a field without a result yields an empty
// string in both forms.
TEST(FieldRunXml, LockingAndResults) {
    EXPECT_EQ(locked_field_xml(R"(<w:fldSimple w:fldLock="1" w:instr="X"/>)", true),
              R"(<w:fldSimple w:fldLock="1" w:instr="X"/>)");
    EXPECT_EQ(locked_field_xml(R"(<w:fldSimple w:instr="X" w:fldLock="true"/>)", false),
              R"(<w:fldSimple w:instr="X"/>)");
    EXPECT_EQ(field_result_xml(R"(<w:fldSimple w:instr="X"/>)"), "");
    EXPECT_EQ(field_result_xml(simple("X", "r")), "<w:r><w:t>r</w:t></w:r>");
    EXPECT_EQ(field_result_xml(complex("X", "r")), "<w:r><w:t>r</w:t></w:r>");
    EXPECT_EQ(field_result_xml(complex("X", "")), "");
}

TEST(PageNumberText, DecimalOrNonePastTheEnd) {
    // The last value is above 2147483647, the largest signed 32-bit number, so it would come out
    // wrong if it passed through a signed type.
    const std::array<std::uint32_t, 3> pages{0, 12, 4000000000U};
    const auto text = page_number_text(pages);
    EXPECT_EQ(text(0), "0");
    EXPECT_EQ(text(1), "12");
    EXPECT_EQ(text(2), "4000000000");
    EXPECT_EQ(text(3), std::nullopt);
}

TEST(FieldCommands, RefusedWhenEditingIsRestricted) {
    // The second argument puts enforced read-only protection on the document. All three commands
    // must then leave the body and the undo stack alone, and a status message must be set.
    Editor editor = editor_of(p(simple("PAGE", "1")), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    editor.set_caret(body_place(0, 0), false);
    const std::array<std::uint32_t, 1> pages{2};
    update_fields(editor, pages, false, kNow);
    set_fields_locked(editor, true);
    unlink_fields(editor);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_TRUE(holds(editor, simple("PAGE", "1")));
    EXPECT_TRUE(editor.status_message());
}

}  // namespace
}  // namespace voru

namespace voru {
namespace {

std::string document_text(const Editor& editor) {
    std::string text;
    // A line break after each block makes text that moves from one block to another change the
    // string too.
    for (const auto& block : editor.document().body.blocks) text.append(docx::block_text(*block)).push_back('\n');
    return text;
}

TEST(FieldCommands, EveryFixtureKeepsItsTextAndStaysReadable) {
    std::size_t visited = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::fixture_folder())) {
        if (entry.path().extension() != ".docx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        auto opened = Editor::open({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, std::nullopt,
                                   "fixture");
        ASSERT_TRUE(opened) << opened.error();
        Editor& editor = *opened;
        // One entry per body block, all 3, because the test is about keeping the text and not
        // about real page numbers.
        const std::vector<std::uint32_t> pages(editor.document().body.blocks.size(), 3);

        editor.clear_selection();
        // The walk ends when the command reports that no field is left. The cap of 1000 keeps a
        // caret that fails to advance from looping for ever.
        for (std::size_t i = 0; i < 1000 && !editor.status_message(); ++i) go_to_field(editor, true);
        update_fields(editor, pages, false, kNow);
        editor.select_all();
        // Taken after the update, since updating may rightly change results. From here on,
        // locking, unlocking and unlinking must leave the text as it is.
        const std::string text = document_text(editor);
        set_fields_locked(editor, true);
        set_fields_locked(editor, false);
        EXPECT_EQ(document_text(editor), text);
        unlink_fields(editor);
        EXPECT_EQ(document_text(editor), text);
        EXPECT_TRUE(docx::Body::parse(field_body_xml(editor)));
        ++visited;
    }
    // Without this check a wrong or empty fixture folder would let the test pass with nothing
    // visited.
    EXPECT_GE(visited, 9U);
}

}  // namespace
}  // namespace voru

namespace voru {
namespace {

// Three pages: a PAGE field on each, the third page's paragraph starting on a new page.
const std::string kPagedDocument =
    p(simple("PAGE", "0")) + R"(<w:p><w:pPr><w:pageBreakBefore/></w:pPr>)" + simple("PAGE", "0") + "</w:p>" +
    R"(<w:p><w:pPr><w:pageBreakBefore/></w:pPr>)" + simple("PAGE", "0") + "</w:p>" +
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440"/></w:sectPr>)";

TEST(UpdateFields, PageNumbersComeFromThePrintLayoutInEveryView) {
    platform::TextSystem text;
    LayoutSession session{text};
    Editor print = editor_of(kPagedDocument);
    // The fields start at 0, so the 1 and 3 expected below can only come from the update. This
    // body is the reference for the other views.
    update_fields(print, session, false);
    const std::string expected = field_body_xml(print);
    EXPECT_NE(expected.find(simple("PAGE", "1")), std::string::npos) << expected;
    EXPECT_NE(expected.find(simple("PAGE", "3")), std::string::npos) << expected;

    for (const PageGeometryMode geometry : {PageGeometryMode::Web, PageGeometryMode::Endless}) {
        Editor editor = editor_of(kPagedDocument);
        // The same session is switched to a view without print pages and to another zoom. The
        // numbers must match the print run all the same, and the session must come back with the
        // geometry it was given.
        session.view.geometry_mode = geometry;
        session.view.zoom = 2;
        update_fields(editor, session, false);
        EXPECT_EQ(field_body_xml(editor), expected);
        EXPECT_EQ(session.view.geometry_mode, geometry);
    }
}

}  // namespace
}  // namespace voru
