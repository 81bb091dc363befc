#pragma once
// Editors over small generated documents and over the document library's fixtures.

#include "docx/body/block_text.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/package_builder.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/objects/picture_commands.hpp"

#include <algorithm>
#include <expected>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru::test {

// The editor's document, typing state, cell range, history, identity, picked-up format and
// speaking child, which tests set directly, and its memos, which they read.
struct EditorInternals {
    // The document, writable, for setting up what a test starts from.
    static docx::Document& document(Editor& editor) { return editor.document_; }
    static std::optional<ParagraphAddress>& typing_marker(Editor& editor) { return editor.typing_marker_; }
    static std::optional<PendingFormat>& pending_format(Editor& editor) { return editor.pending_format_; }
    static std::deque<Snapshot>& undo_stack(Editor& editor) { return editor.undo_stack_; }
    static std::optional<CellRangeSelection>& cell_range(Editor& editor) { return editor.cell_range_; }
    static std::optional<platform::ChildProcess>& read_aloud_child(Editor& editor) { return editor.read_aloud_child_; }
    // A document as if opened under another name or id, or from no file.
    static std::optional<std::string>& path(Editor& editor) { return editor.path_; }
    static std::uint64_t& document_id(Editor& editor) { return editor.document_id_; }
    static std::optional<std::string>& format_painter(Editor& editor) { return editor.format_painter_; }
    // A merge as a test sets it up: ticks chosen by hand, a preview with only a letter text.
    static docx::MergeState& mail_merge(Editor& editor) { return editor.mail_merge_; }
    // How often the numbering check's findings were made afresh.
    static std::uint64_t numbering_check_rebuilds(const Editor& editor) {
        return editor.numbering_check_cache_.rebuilds;
    }
};

// The fixture documents of the document library.
inline std::string fixture_folder() {
    const std::filesystem::path module_data(VORU_TEST_DATA);  // voru/tests/data
    return (module_data.parent_path().parent_path().parent_path() / "docx" / "tests" / "data").string();
}

inline const std::string kMainPart = "word/document.xml";

// An editor over one of the document library's fixture files, such as "plain.docx".
inline Editor fixture_editor(std::string_view name) {
    std::ifstream in(std::filesystem::path(fixture_folder()) / name, std::ios::binary);
    auto editor = Editor::open({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, std::nullopt,
                               std::string(name));
    EXPECT_TRUE(editor) << (editor ? "" : editor.error());
    if (!editor) std::abort();
    return std::move(*editor);
}

// The bytes of a package holding a main part with `content` in its body, and a
// settings part holding `settings` (children of w:settings) when given.
inline std::vector<std::uint8_t> package_bytes(std::string_view content,
                                               std::optional<std::string_view> settings = std::nullopt) {
    using docx::test::relationship;
    using docx::test::rels_part;
    std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", docx::test::content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/" + kMainPart))},
        {kMainPart, docx::test::document(content)},
    };
    if (settings) {
        parts.push_back({"word/_rels/document.xml.rels", rels_part(relationship("rId1", "settings", "settings.xml"))});
        std::string text = R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
        text.append(*settings).append("</w:settings>");
        parts.push_back({"word/settings.xml", text});
    }
    return docx::test::make_archive(parts);
}

inline Editor editor_of(std::string_view content, std::optional<std::string_view> settings = std::nullopt) {
    auto editor = Editor::open(package_bytes(content, settings), std::nullopt, "test");
    EXPECT_TRUE(editor) << (editor ? "" : editor.error());
    if (!editor) std::abort();
    return std::move(*editor);
}

inline std::string para(std::string_view text) {
    std::string xml = "<w:p><w:r><w:t xml:space=\"preserve\">";
    xml.append(text).append("</w:t></w:r></w:p>");
    return xml;
}

// A paragraph of one run with these run properties (the children of its w:rPr).
inline std::string formatted_para(std::string_view rpr, std::string_view text) {
    std::string xml = "<w:p><w:r><w:rPr>";
    xml.append(rpr).append("</w:rPr><w:t xml:space=\"preserve\">").append(text).append("</w:t></w:r></w:p>");
    return xml;
}

inline std::string cell(std::string_view paragraphs) {
    std::string xml = "<w:tc>";
    xml.append(paragraphs).append("</w:tc>");
    return xml;
}

inline std::string row(std::string_view cells) {
    std::string xml = "<w:tr>";
    xml.append(cells).append("</w:tr>");
    return xml;
}

inline std::string table(std::string_view rows) {
    std::string xml =
        "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/>"
        "<w:gridCol w:w=\"1000\"/></w:tblGrid>";
    xml.append(rows).append("</w:tbl>");
    return xml;
}

inline Place body_place(std::size_t block, std::size_t at) { return Place{std::nullopt, {block, at}}; }
inline Place cell_place(std::size_t t, std::size_t r, std::size_t c, std::size_t block, std::size_t at) {
    return Place{CellRef{t, r, c}, {block, at}};
}

// A paragraph holding one complex field of `instruction` whose result reads "old".
inline std::string field_paragraph(std::string_view instruction) {
    return "<w:p>" + docx::complex_field_xml(instruction, "old", "", false) + "</w:p>";
}

// A table of two 1000-twip columns with its grid.
inline std::string two_column_table(std::string_view rows) {
    std::string xml = R"(<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="1000"/><w:gridCol w:w="1000"/></w:tblGrid>)";
    xml.append(rows).append("</w:tbl>");
    return xml;
}

// A text's bytes, as a file holding it would give them.
inline std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// Each body block's text, in order.
inline std::vector<std::string> texts(const Editor& editor) {
    std::vector<std::string> out;
    for (const docx::BlockPtr& block : editor.document().body.blocks) out.push_back(docx::block_text(*block));
    return out;
}

inline const docx::Paragraph& paragraph(const Editor& editor, std::size_t block) {
    return *editor.document().body.blocks.at(block)->paragraph();
}

// The w:rPr of the run holding exactly `text` in a body paragraph; "none" when no run does.
inline std::string rpr_of(const Editor& editor, std::size_t block, std::string_view text) {
    for (const docx::Run& run : paragraph(editor, block).runs)
        if (run.text == text) return run.rpr.str();
    return "none";
}

// Selects from `anchor` to `focus` as the caret moves do.
inline void select(Editor& editor, Place anchor, Place focus) {
    editor.set_caret(anchor, false);
    editor.set_caret(focus, true);
}

// Selects the first occurrence of `text`, letter case counting.
inline void select_first(Editor& editor, std::string_view text) {
    // The first match that can be edited: matches in paragraphs kept as written are
    // found too, but edits there are refused.
    const std::vector<FindMatch> matches = editor.find_text(text, true);
    const auto editable = std::ranges::find(matches, false, &FindMatch::kept);
    ASSERT_NE(editable, matches.end()) << text;
    const FindMatch& match = *editable;
    select(editor, Place{match.paragraph.cell, {match.paragraph.block, match.start}},
           Place{match.paragraph.cell, {match.paragraph.block, match.start + match.length}});
}

// Selects the first picture of the body, one character at a time from each paragraph's
// start, as a click on it does.
inline void select_first_picture(Editor& editor) {
    for (std::size_t block = 0; block < editor.document().body.blocks.size() && !selected_picture(editor); ++block)
        for (std::size_t at = 0; at < 40 && !selected_picture(editor); ++at)
            editor.select_exactly(Selection{body_place(block, at), body_place(block, at + 1)});
    ASSERT_TRUE(selected_picture(editor));
}

// The main part as saving the document writes it.
inline std::string saved_main_part(Editor& editor) {
    EXPECT_TRUE(editor.save_to_bytes());
    return docx::test::part_text(editor.document().package, kMainPart);
}

// The package as saving the document writes it, read back from the saved bytes.
inline std::expected<docx::Package, docx::DocxError> saved_package(Editor& editor) {
    auto bytes = editor.save_to_bytes();
    if (!bytes) return std::unexpected(bytes.error());
    return docx::Package::from_shared_bytes(std::move(*bytes));
}

}  // namespace voru::test
