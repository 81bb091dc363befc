// The Link pane over fields.docx, which holds a web link, a link to a bookmark and the
// hidden bookmarks of its table of contents.

#include "docx/package/part_names.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/references/links/bookmark_commands.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"
#include "voru/editor/references/links/link_insertion.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/links/link_pane_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::PaneBody;

constexpr std::string_view kRels = "word/_rels/document.xml.rels";

class LinkPane : public test::PaneBody {
protected:
    void SetUp() override {
        open(PaneKind::Link, test::fixture_editor("fields.docx"));
        frame();
    }
    // The caret just inside the first occurrence of `text`.
    void caret_in(std::string_view text) {
        const std::vector<FindMatch> found = editor_->find_text(text, true);
        ASSERT_FALSE(found.empty()) << text;
        editor_->set_caret(Place{found[0].paragraph.cell, {found[0].paragraph.block, found[0].start + 1}}, false);
        frame();
    }
    std::vector<docx::Relationship> relationships() const {
        return docx::parse_relationships(*editor_->document().package.read_part_text(kRels));
    }
    std::size_t web_links() const {
        std::size_t n = 0;
        for (const docx::Relationship& rel : relationships()) n += docx::is_relationship_type(rel.type, "hyperlink");
        return n;
    }
    void insert_link(std::string_view address, std::string_view text) {
        ASSERT_TRUE(type_into("##link-address", address));
        if (!text.empty()) {
            ASSERT_TRUE(type_into("##link-text", text));
        }
        ASSERT_TRUE(click_item("Insert link"));
    }
    LinkPaneState& link() { return state<LinkPaneState>(); }
    // The row of bookmark "results" among the buttons; none of the rows is a hidden bookmark.
    int results_row() const {
        const std::vector<docx::Bookmark> listed = listed_bookmarks(editor_->document().body);
        int row = -1;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_FALSE(listed[i].name.starts_with('_')) << listed[i].name;
            if (listed[i].name == "results") row = static_cast<int>(i);
        }
        EXPECT_GE(row, 0);
        return row;
    }
};

// Enter in either field of the pane inserts the link as "Insert link" does, unless the
// address is blank.
TEST_F(PaneBody, EnterInTheLinkAddressInsertsTheLink) {
    struct Case {
        std::string_view field;  // where Enter is pressed
        std::string_view address;
        std::string_view text;
        bool inserted;
    };
    const Case cases[] = {
        {"##link-address", "example.com", "", true},
        {"##link-text", "example.com", "Example", true},
        {"##link-address", "   ", "", false},
    };
    for (const Case& c : cases) {
        open(PaneKind::Link, test::editor_of(test::para("Some text")));
        state<LinkPaneState>() = {};
        editor_->set_caret(body_place(0, 4), false);
        frame();
        ASSERT_TRUE(type_into("##link-address", c.address)) << c.field;
        if (c.field == "##link-text") ASSERT_TRUE(type_into("##link-text", c.text));
        frame({-1, -1}, false, true);
        frame();
        const std::string saved = test::saved_main_part(*editor_);
        EXPECT_EQ(saved.find("<w:hyperlink") != std::string::npos, c.inserted) << c.field << " " << c.address;
        EXPECT_EQ(editor_->undo_stack().size(), c.inserted ? 1U : 0U) << c.field;
        if (c.inserted) EXPECT_NE(saved.find(c.text.empty() ? "https://example.com" : c.text), std::string::npos);
    }
}

// A web address, an e-mail address and a bookmark become links at the caret; the pane
// empties its fields after each.
TEST_F(LinkPane, InsertsWebMailAndBookmarkLinks) {
    const std::size_t links_before = web_links();
    editor_->set_caret(body_place(0, 0), false);
    insert_link("example.com", "Example");
    insert_link("jane@x.org", "Jane");
    EXPECT_EQ(editor_->status_message(), std::nullopt);
    EXPECT_TRUE(link().address.empty() && link().text.empty());
    EXPECT_EQ(web_links(), links_before + 2);
    const std::vector<docx::Relationship> rels = relationships();
    EXPECT_EQ(rels[rels.size() - 2].target, "https://example.com");
    EXPECT_EQ(rels.back().target, "mailto:jane@x.org");

    caret_in("Example");
    ASSERT_TRUE(hyperlink_at_caret(*editor_));
    EXPECT_EQ(hyperlink_at_caret(*editor_)->target, "https://example.com");
    editor_->set_caret(body_place(0, 0), false);
    frame();
    ASSERT_TRUE(click_item("results", {results_row()}));
    EXPECT_EQ(editor_->selection()->focus, body_place(0, 7));
    editor_->set_caret(body_place(0, 1), false);
    ASSERT_TRUE(hyperlink_at_caret(*editor_));
    EXPECT_EQ(hyperlink_at_caret(*editor_)->target, "#results");
    EXPECT_EQ(editor_->undo_stack().size(), 3u);
}

// Targets of other schemes are never written: with "://" they are refused with the
// sentence, without it they are taken for a host name. The fields empty either way.
TEST_F(LinkPane, OtherSchemesNeverBecomeTheirOwnLinks) {
    editor_->set_caret(body_place(0, 0), false);
    const std::size_t before = relationships().size();
    for (const std::string_view address : {"file:///etc/passwd", "ftp://example.com"}) {
        insert_link(address, "");
        EXPECT_EQ(editor_->status_message(), kLinkTargetRefused) << address;
        EXPECT_TRUE(link().address.empty() && link().text.empty()) << address;
        EXPECT_EQ(relationships().size(), before) << address;
        EXPECT_TRUE(editor_->undo_stack().empty()) << address;
    }
    insert_link("javascript:alert(1)", "");
    EXPECT_EQ(relationships().back().target, "https://javascript:alert(1)");
}

// With the caret in a link the pane names its target, opens it only for a web or mail
// address, and removes it keeping its text.
TEST_F(LinkPane, TheLinkAtTheCaretOpensAndIsRemovedKeepingItsText) {
    caret_in("the example site");
    press(item_id("Open link"));
    ASSERT_EQ(requests_.take(), std::optional<UiRequest>(OpenLink{"https://www.example.org/docs/"}));
    const std::vector<std::string> texts = test::texts(*editor_);
    ASSERT_TRUE(click_item("Remove link"));
    EXPECT_FALSE(hyperlink_at_caret(*editor_));
    EXPECT_EQ(test::texts(*editor_), texts);

    // A link whose target is data of another scheme offers no way to open it.
    editor_->set_caret(body_place(0, 0), false);
    insert_link("tel:0123", "Call");
    caret_in("Call");
    ASSERT_TRUE(hyperlink_at_caret(*editor_));
    press(item_id("Open link"));
    EXPECT_TRUE(requests_.empty());
}

// Selected words fill the text to show while it is empty, and the link takes their place.
TEST_F(LinkPane, SelectedWordsBecomeTheLinksText) {
    test::select_first(*editor_, "the results are stable");
    frame();
    EXPECT_EQ(link().text, "the results are stable");
    const std::vector<std::string> texts = test::texts(*editor_);
    insert_link("example.com", "");
    EXPECT_EQ(test::texts(*editor_), texts);
    caret_in("the results are stable");
    ASSERT_TRUE(hyperlink_at_caret(*editor_));
    EXPECT_EQ(hyperlink_at_caret(*editor_)->target, "https://example.com");
}

// In a table cell neither kind of link goes in.
TEST_F(LinkPane, ATableCellTakesNoLink) {
    std::optional<std::size_t> table;
    for (std::size_t i = 0; i < editor_->document().body.blocks.size() && !table; ++i)
        if (const docx::ElementBlock* element = editor_->document().body.blocks[i]->element();
            element && element->table)
            table = i;
    ASSERT_TRUE(table);
    editor_->set_caret(test::cell_place(*table, 0, 0, 0, 0), false);
    frame();
    insert_link("example.com", "x");
    EXPECT_EQ(editor_->status_message(), kNoteInTableCell);
    ASSERT_TRUE(click_item("results", {results_row()}));
    EXPECT_EQ(editor_->status_message(), kNoteInTableCell);
    EXPECT_TRUE(editor_->undo_stack().empty());
}

}  // namespace
}  // namespace voru
