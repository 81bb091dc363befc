/*
 * Checks what Editor::open makes of package bytes and the state a fresh editor starts in: caret,
 * revision, history, ids, defaults, tracking and protection. A failed open returns a sentence
 * meant for the user in place of an editor. Where whole packages are not needed, editor_of builds
 * one from a body and optional settings XML. The last test covers the author name's fallbacks and
 * the UTC timestamp used for revisions.
 */
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::package_bytes;
using test::para;

// Binary mode and the stream buffer iterators keep the bytes as they are, with no newline
// translation or skipped white space. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EditorOpen, EveryFixtureOpensWithTheCaretAtTheFirstParagraph) {
    std::size_t opened = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::fixture_folder())) {
        if (entry.path().extension() != ".docx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto editor = Editor::open(read_file(entry.path()), entry.path().string(), entry.path().filename().string());
        ASSERT_TRUE(editor) << editor.error();
        // Worked out from the opened body, so a new fixture needs no expected place of its own.
        const auto first = edge_paragraph_place(editor->document().body, std::nullopt, true);
        ASSERT_TRUE(first);
        ASSERT_TRUE(editor->selection());
        EXPECT_EQ(editor->selection()->anchor, *first);
        EXPECT_EQ(editor->selection()->focus, *first);
        EXPECT_EQ(editor->revision(), 0u);
        EXPECT_TRUE(editor->undo_stack().empty());
        EXPECT_EQ(editor->path(), entry.path().string());
        ++opened;
    }
    // Without a lower bound, a folder with no documents would let the test pass with nothing
    // checked.
    EXPECT_GE(opened, 9u);
}

TEST(EditorOpen, RefusesWithTheUsersSentence) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    const std::string head = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    // The cases fail one stage later each time: the archive, the lookup of the main part, and the
    // parsing of its XML, where a paragraph is left open.
    const Case cases[] = {
        {"bytes that are no zip", docx::test::bytes_of("plain text, not a package"),
         "This is not a Voru document (.docx)."},
        {"a package without a main part",
         docx::test::make_archive({{"[Content_Types].xml", docx::test::content_types_part}}),
         "This file has no document text in it."},
        {"a main part that does not parse",
         docx::test::make_archive({{"[Content_Types].xml", docx::test::content_types_part},
                                   {"voru/document.xml", head + "<w:body><w:p></w:body></w:document>"}}),
         "Part of this document could not be read: The document text could not be read: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = Editor::open(c.bytes, "/tmp/x.docx", "x");
        ASSERT_FALSE(editor);
        EXPECT_TRUE(editor.error().starts_with(c.message)) << editor.error();
        // A sentence ending in a colon is just the beginning of the message, so the parser's own
        // detail has to follow it.
        if (c.message.ends_with(": ")) {
            EXPECT_GT(editor.error().size(), c.message.size());
        }
    }
}

TEST(EditorOpen, IdsDifferByOneAndABodyWithoutParagraphsHasNoCaret) {
    const Editor first = editor_of(para("a"));
    const Editor second = editor_of(para("a"));
    // Holds because no other editor is made between the two.
    EXPECT_EQ(second.document_id(), first.document_id() + 1);

    const Editor only_table = editor_of(test::table(test::row(test::cell(para("x")))));
    // The paragraph inside the cell does not count: the starting caret needs a paragraph directly
    // in the body.
    EXPECT_FALSE(only_table.selection());
    EXPECT_EQ(only_table.undo_limit(), 100u);
    EXPECT_TRUE(only_table.autosave());
    EXPECT_EQ(only_table.border_line().space, 1u);
}

TEST(EditorOpen, TrackingAndProtection) {
    struct Case {
        const char* settings;
        bool tracking;
        docx::DocumentProtection protection;
        bool blocked;
    };
    // Enforcement is on for "1", "true" and "on", and off for "0" or when the attribute is
    // missing. Enforced protection without a kind counts as read-only. Tracked-changes protection
    // does not block editing, since edits can still be recorded as revisions.
    const Case cases[] = {
        {"", false, docx::DocumentProtection::None, false},
        {"<w:trackRevisions/>", true, docx::DocumentProtection::None, false},
        {R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)", false, docx::DocumentProtection::ReadOnly, true},
        {R"(<w:documentProtection w:edit="comments" w:enforcement="true"/>)", false, docx::DocumentProtection::Comments, true},
        {R"(<w:documentProtection w:enforcement="on"/>)", false, docx::DocumentProtection::ReadOnly, true},
        {R"(<w:trackRevisions/><w:documentProtection w:edit="trackedChanges" w:enforcement="1"/>)", true,
         docx::DocumentProtection::TrackedChanges, false},
        {R"(<w:documentProtection w:edit="readOnly" w:enforcement="0"/>)", false, docx::DocumentProtection::None, false},
        {R"(<w:documentProtection w:edit="readOnly"/>)", false, docx::DocumentProtection::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const Editor editor = editor_of(para("text"), c.settings);
        EXPECT_EQ(editor.tracking(), c.tracking);
        EXPECT_EQ(editor.enforced_protection(), c.protection);
        EXPECT_EQ(editor.editing_blocked(), c.blocked);
    }
}

TEST(EditorOpen, AuthorNameAndTimestamp) {
    // Surrounding spaces are trimmed. A blank name or one that is not valid UTF-8 falls back to
    // the second argument, and if that is unusable too, to "Author"; a lone C3 byte is invalid
    // because it begins a two-byte character.
    EXPECT_EQ(author_name_from("  Ada Lovelace ", "ada"), "Ada Lovelace");
    EXPECT_EQ(author_name_from("   ", "ada"), "ada");
    EXPECT_EQ(author_name_from(std::string("\xff", 1), "ada"), "ada");
    EXPECT_EQ(author_name_from(std::nullopt, std::string("\xc3", 1)), "Author");
    EXPECT_EQ(author_name_from(std::nullopt, std::nullopt), "Author");
    EXPECT_FALSE(system_author_name().empty());

    // 19844 whole days lead to 2024-05-01, and the remaining 34200 seconds are nine and a half
    // hours.
    EXPECT_EQ(utc_timestamp(1714555800), "2024-05-01T09:30:00Z");
    // Without an argument the result depends on the clock, so the length is checked and not the
    // text.
    EXPECT_EQ(utc_timestamp().size(), 20u);
}

}  // namespace
}  // namespace voru
