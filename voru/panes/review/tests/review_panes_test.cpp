// The Changes and Comments panes driven through their buttons, checked against the
// document as saving and opening it again gives it.

#include "docx/review/comment_ranges.hpp"
#include "docx/review/comments.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/package/revision_settings.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/review/comment_commands.hpp"
#include "docx/tests/text_counting.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/review/comment_views.hpp"
#include "voru/panes/review/review_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::para;

// The document as saving and opening it again gives it.
docx::Document reopened(Editor& editor) {
    auto document = docx::Document::open(std::vector<std::uint8_t>(**editor.save_to_bytes()));
    EXPECT_TRUE(document);
    return std::move(*document);
}

class ReviewPanes : public test::PaneBody {
protected:
    // Clicks item `label` of the pane's list area `list`; false when no point hovers it.
    bool click_listed(std::string_view list, std::string_view label, std::initializer_list<Scope> scopes = {}) {
        frame();
        const std::optional<ImVec2> at = point_of(child_item_id(list, label, scopes));
        if (at) click(*at);
        return at.has_value();
    }
    bool click_change(std::string_view label, int row) { return click_listed("##changes", label, {row}); }
    bool click_comment(std::string_view label, const std::string& id) { return click_listed("##comments", label, {id}); }
};



// What the saved main part holds of tracked changes: the opening tags of insertions and
// deletions, runs and paragraph marks alike.
std::pair<std::size_t, std::size_t> saved_ins_and_del(Editor& editor) {
    const std::string main = reopened(editor).body.to_xml();
    return {docx::test::occurrences(main, "<w:ins "), docx::test::occurrences(main, "<w:del ")};
}

std::string ins(std::string_view id, std::string_view text) {
    return R"(<w:ins w:id=")" + std::string(id) + R"(" w:author="Ann"><w:r><w:t>)" + std::string(text) +
           "</w:t></w:r></w:ins>";
}

int row_of(const std::vector<ListedChange>& listed, docx::ChangeKind kind) {
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i].change.kind == kind) return static_cast<int>(i);
    ADD_FAILURE() << "no change of kind " << static_cast<int>(kind);
    return 0;
}

std::vector<docx::ChangeKind> kinds_of(const std::vector<ListedChange>& listed) {
    std::vector<docx::ChangeKind> out;
    for (const ListedChange& change : listed) out.push_back(change.change.kind);
    return out;
}

std::vector<docx::ChangeKind> kinds(const Editor& editor) { return kinds_of(tracked_changes(editor)); }

// review.docx's changes accepted and rejected one by one and all at once from the pane:
// each click takes the change of its own row (the formatting change shares its w:id
// with an insertion of the same paragraph), each is one undo step, and the saved w:ins
// and w:del follow the list.
TEST_F(ReviewPanes, TheChangesPaneResolvesOneAndAllAndTheSavedMarkupAgrees) {
    using enum docx::ChangeKind;
    open(PaneKind::Changes, test::fixture_editor("review.docx"));
    frame();
    const std::vector<ListedChange> all = tracked_changes(*editor_);
    std::vector<docx::ChangeKind> sorted = kinds(*editor_);
    std::ranges::sort(sorted);
    ASSERT_EQ(sorted, (std::vector<docx::ChangeKind>{Insert, Insert, Delete, RunFormat, ParagraphMarkInsert}));
    EXPECT_EQ(saved_ins_and_del(*editor_), (std::pair<std::size_t, std::size_t>{3, 1}));
    const std::string before = editor_->document().body.to_xml();

    const auto without = [&](std::vector<docx::ChangeKind> list, docx::ChangeKind kind) {
        list.erase(std::ranges::find(list, kind));
        return list;
    };
    ASSERT_TRUE(click_change("Accept", row_of(all, RunFormat)));
    EXPECT_EQ(kinds(*editor_), without(kinds_of(all), RunFormat));
    EXPECT_EQ(saved_ins_and_del(*editor_), (std::pair<std::size_t, std::size_t>{3, 1}));
    ASSERT_TRUE(click_change("Reject", row_of(tracked_changes(*editor_), Delete)));  // its text comes back
    EXPECT_EQ(kinds(*editor_), without(without(kinds_of(all), RunFormat), Delete));
    EXPECT_EQ(saved_ins_and_del(*editor_), (std::pair<std::size_t, std::size_t>{3, 0}));
    EXPECT_EQ(editor_->undo_stack().size(), 2u);
    editor_->undo();
    editor_->undo();
    EXPECT_EQ(editor_->document().body.to_xml(), before);

    ASSERT_TRUE(click_item("Accept all"));
    EXPECT_TRUE(tracked_changes(*editor_).empty());
    EXPECT_EQ(saved_ins_and_del(*editor_), (std::pair<std::size_t, std::size_t>{0, 0}));
    editor_->undo();  // the whole of Accept all
    EXPECT_EQ(editor_->document().body.to_xml(), before);
    ASSERT_TRUE(click_item("Reject all"));
    EXPECT_TRUE(tracked_changes(*editor_).empty());
    EXPECT_EQ(saved_ins_and_del(*editor_), (std::pair<std::size_t, std::size_t>{0, 0}));
}

// The check box switches tracking on and off in the saved settings.
TEST_F(ReviewPanes, TheCheckBoxSwitchesTracking) {
    open(PaneKind::Changes, test::editor_of(para("base")));
    frame();
    ASSERT_TRUE(click_item("Track changes"));
    EXPECT_TRUE(docx::track_revisions(reopened(*editor_).package));
    ASSERT_TRUE(click_item("Track changes"));
    EXPECT_FALSE(docx::track_revisions(reopened(*editor_).package));
}

// Without changes both bulk buttons are off: a click would otherwise say there are none.
TEST_F(ReviewPanes, WithoutChangesTheBulkButtonsDoNothing) {
    open(PaneKind::Changes, test::editor_of(para("plain")));
    frame();
    for (const std::string_view button : {"Accept all", "Reject all"}) {
        click_item(button);
        EXPECT_EQ(editor_->status_message(), std::nullopt) << button;
        EXPECT_TRUE(editor_->undo_stack().empty()) << button;
    }
}

// "Go to" on a change in a table goes to the first body paragraph after the table and
// asks for it to be shown; with none after the table the caret stays.
TEST_F(ReviewPanes, GoToAChangeInATableLandsAfterTheTable) {
    const std::string table = test::table(test::row(test::cell("<w:p>" + ins("1", "cell") + "</w:p>")));
    for (const bool paragraph_after : {true, false}) {
        SCOPED_TRACE(paragraph_after);
        open(PaneKind::Changes, test::editor_of(para("first") + table + (paragraph_after ? para("after") : "")));
        editor_->set_caret(body_place(0, 3), false);
        ASSERT_TRUE(click_change("Go to", 0));
        const Place expected = paragraph_after ? body_place(2, 0) : body_place(0, 3);
        EXPECT_EQ(editor_->selection()->anchor, expected);
        EXPECT_EQ(editor_->selection()->focus, expected);
        EXPECT_EQ(editor_->caret_jumps(), paragraph_after ? 1U : 0U);
    }
}

// The comment parts and the body agree: every comment has its extended entry, every
// entry and every mark in the body belongs to a comment, and each comment but the
// fixture's unanchored ones has its three marks.
void expect_consistent(Editor& editor) {
    const docx::Document saved = reopened(editor);
    const std::vector<docx::Comment> comments = docx::comments(saved);
    std::set<std::string> ids;
    std::set<std::string> para_ids;
    for (const docx::Comment& comment : comments) {
        ids.insert(comment.id);
        if (comment.para_id) para_ids.insert(*comment.para_id);
    }
    const std::string extended =
        docx::related_part_text(saved.package, docx::comments_extended_relationship_type);
    for (const docx::CommentExSpan& span : docx::parse_comments_extended(extended))
        if (const auto entry = docx::comment_extension(span.tag)) {
            EXPECT_TRUE(para_ids.contains(entry->para_id)) << entry->para_id;
            if (entry->parent_para_id) EXPECT_TRUE(para_ids.contains(*entry->parent_para_id));
        }
    std::map<std::string, std::set<docx::CommentMarkKind>> marks;
    for (std::size_t i = 0; i < saved.body.blocks.size(); ++i)
        for (const docx::CommentMark& mark : docx::comment_ranges(saved.body.block_xml(i)))
            marks[mark.id].insert(mark.kind);
    for (const auto& [id, kinds] : marks) {
        EXPECT_TRUE(ids.contains(id)) << "a mark of comment " << id << " is left";
        EXPECT_EQ(kinds.size(), 3u) << id;
    }
    for (const std::string& id : ids) EXPECT_TRUE(marks.contains(id)) << "comment " << id << " lost its marks";
}

// A comment posted from the pane is answered, resolved, reopened and deleted from its
// card, and the comment parts and the body stay in step at each click.
TEST_F(ReviewPanes, TheCommentsPanePostsRepliesResolvesReopensAndDeletes) {
    open(PaneKind::Comments, test::fixture_editor("review.docx"));
    frame();
    const std::size_t fixture_comments = docx::comments(editor_->document()).size();
    test::select_first(*editor_, "draft");
    ASSERT_TRUE(type_into("##comment-text", "Check this"));
    ASSERT_TRUE(click_item("Post"));
    std::vector<docx::Comment> comments = docx::comments(editor_->document());
    ASSERT_EQ(comments.size(), fixture_comments + 1);
    const std::string id = comments.back().id;
    expect_consistent(*editor_);

    ASSERT_TRUE(click_comment("Reply", id));
    ASSERT_TRUE(click_listed("##comments", "##reply", {id}));
    for (const char c : std::string_view("Done")) context_.io().AddInputCharacter(c);
    frame();
    ASSERT_TRUE(click_comment("Reply##post", id));
    EXPECT_FALSE(state<ReviewPanesState>().reply);
    comments = docx::comments(editor_->document());
    ASSERT_EQ(comments.size(), fixture_comments + 2);
    EXPECT_EQ(comments.back().parent, id);
    EXPECT_EQ(comments.back().paragraphs, std::vector<std::string>{"Done"});
    expect_consistent(*editor_);

    const std::size_t steps = editor_->undo_stack().size();
    ASSERT_TRUE(click_comment("Resolve", id));
    EXPECT_TRUE(docx::comments(reopened(*editor_))[fixture_comments].done);
    ASSERT_TRUE(click_comment("Reopen", id));  // the card shows it done now
    EXPECT_FALSE(docx::comments(reopened(*editor_))[fixture_comments].done);
    EXPECT_EQ(editor_->undo_stack().size(), steps);
    expect_consistent(*editor_);

    ASSERT_TRUE(click_comment("Delete", id));
    EXPECT_EQ(docx::comments(reopened(*editor_)).size(), fixture_comments);
    expect_consistent(*editor_);
    editor_->undo();  // the comment and its reply come back together
    EXPECT_EQ(docx::comments(reopened(*editor_)).size(), fixture_comments + 2);
    expect_consistent(*editor_);
}

class CommentsPane : public test::PaneBody {
protected:
    // The pane's comment list drawn with a comment of `text` added, the pane standing at
    // the screen's right as it does in the window: how far its content reaches, px.
    ImVec2 list_reach(std::string_view text) {
        open(PaneKind::Comments, test::fixture_editor("review.docx"));
        test::select_first(*editor_, "draft");
        post_comment(*editor_, text);
        pane_left_ = 900;
        frame();
        frame();
        const ImGuiWindow* pane = ImGui::FindWindowByName("pane");
        char name[256];
        ImFormatString(name, sizeof(name), "%s/##comments_%08X", pane->Name, ImHashStr("##comments", 0, pane->ID));
        const ImGuiWindow* list = ImGui::FindWindowByName(name);
        EXPECT_TRUE(list);
        return list ? ImVec2(list->DC.CursorMaxPos.x, list->DC.CursorMaxPos.y - list->DC.CursorStartPos.y)
                    : ImVec2();
    }
};

// A comment's text wraps inside its card wherever the pane stands, and each paragraph,
// and each line a carriage return ends, starts a line of its own.
TEST_F(CommentsPane, WrapsTextAndKeepsParagraphs) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += "council ";
    const float one_line = list_reach("First line.").y;
    const ImVec2 long_text = list_reach(words + "ends here.");
    EXPECT_LE(long_text.x, pane_left_ + 320);
    EXPECT_GT(long_text.y, one_line + 2 * ImGui::GetTextLineHeight());
    const float paragraphs = list_reach("First line.\nSecond line.").y;
    ASSERT_EQ(docx::comments(editor_->document()).back().paragraphs.size(), 2U);
    EXPECT_GE(paragraphs, one_line + ImGui::GetTextLineHeight());
    const float carriage_return = list_reach("First line.\rSecond line.").y;
    ASSERT_EQ(docx::comments(editor_->document()).back().paragraphs,
              std::vector<std::string>{"First line.\rSecond line."});
    EXPECT_GE(carriage_return, one_line + ImGui::GetTextLineHeight());
}

// The words a card says a comment is on run from its range start to its range end, over
// paragraphs too; a missing mark stands for its paragraph's edge.
TEST(CommentViews, QuoteTheTextBetweenTheRangeMarks) {
    const auto start = [](std::string_view id) { return R"(<w:commentRangeStart w:id=")" + std::string(id) + R"("/>)"; };
    const auto end = [](std::string_view id) { return R"(<w:commentRangeEnd w:id=")" + std::string(id) + R"("/>)"; };
    const auto run = [](std::string_view text) { return "<w:r><w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>"; };
    const std::string body = "<w:p>" + run("one ") + start("1") + start("2") + run("two") + end("1") + run(" three") +
                             start("3") + "</w:p><w:p>" + run("four ") + end("2") + end("4") + run("five") + start("5") +
                             "</w:p><w:p>" + end("5") + run("six") + "</w:p>";
    const Editor editor = test::editor_of(body);
    std::vector<docx::Comment> comments;
    for (const char* id : {"1", "2", "3", "4", "5", "6"}) {
        docx::Comment comment;
        comment.id = id;
        comments.push_back(comment);
    }
    const std::vector<CommentView> views = comment_views(editor.document().body, comments);
    std::vector<std::string> quotes;
    for (const CommentView& view : views) quotes.push_back(view.quote);
    EXPECT_EQ(quotes, (std::vector<std::string>{"two", "two three\nfour ", "", "four ", "\n", ""}));
}

// A second "Reply" closes the first box and drops what was typed there.
TEST_F(ReviewPanes, OneReplyIsWrittenAtATime) {
    open(PaneKind::Comments, test::fixture_editor("review.docx"));
    frame();
    const std::vector<docx::Comment> comments = docx::comments(editor_->document());
    ASSERT_GE(comments.size(), 2u);
    ASSERT_TRUE(click_comment("Reply", comments[0].id));
    state<ReviewPanesState>().reply->text = "half written";
    ASSERT_TRUE(click_comment("Reply", comments[1].id));
    ASSERT_TRUE(state<ReviewPanesState>().reply);
    EXPECT_EQ(state<ReviewPanesState>().reply->comment_id, comments[1].id);
    EXPECT_EQ(state<ReviewPanesState>().reply->text, "");
}

class Comments : public ReviewPanes {};

// "Reply" gives its new box the keyboard: what is typed next is the reply, also when the
// click closed the box of a card above or below, and the document stays as it was.
TEST_F(Comments, ReplyTakesTheKeyboard) {
    open(PaneKind::Comments, test::fixture_editor("review.docx"));
    frame();
    std::vector<std::string> cards;  // the comments' ids in the order of their cards
    for (const CommentView& view : comment_views(editor_->document().body, docx::comments(editor_->document())))
        if (!view.comment.parent) cards.push_back(view.comment.id);
    ASSERT_GE(cards.size(), 2U);
    const std::uint64_t revision = editor_->revision();
    // The first card, the second (the first's box above it closes), the first again (the
    // box below it closes).
    for (const std::size_t card : {0U, 1U, 0U}) {
        SCOPED_TRACE(card);
        ASSERT_TRUE(click_comment("Reply", cards[card]));
        frame();  // the window draws a frame after a click before the next key comes
        for (const char c : std::string_view("Done")) context_.io().AddInputCharacter(c);
        frame();
        ASSERT_TRUE(state<ReviewPanesState>().reply);
        EXPECT_EQ(state<ReviewPanesState>().reply->comment_id, cards[card]);
        EXPECT_EQ(state<ReviewPanesState>().reply->text, "Done");
    }
    EXPECT_EQ(state<ReviewPanesState>().comment_text, "");
    EXPECT_EQ(editor_->revision(), revision);
}

// Resolving over a comment status part that cannot be read leaves that part as it was
// instead of writing a new one that would hold the one entry.
TEST_F(ReviewPanes, ResolvingNeverReplacesAnUnreadableStatusPart) {
    Editor editor = test::fixture_editor("review.docx");
    const auto part = docx::related_part_name(editor.document().package, docx::comments_extended_relationship_type);
    ASSERT_TRUE(part);
    std::vector<std::uint8_t> damaged = *editor.document().package.read_part_bytes(*part);
    damaged.push_back(0xFF);
    test::EditorInternals::document(editor).package.set_part(*part, damaged);
    open(PaneKind::Comments, std::move(editor));
    frame();
    const std::vector<docx::Comment> comments = docx::comments(editor_->document());
    const auto first = std::ranges::find_if(comments, [](const docx::Comment& c) { return c.para_id.has_value(); });
    ASSERT_NE(first, comments.end());
    ASSERT_TRUE(click_comment(first->done ? "Reopen" : "Resolve", first->id));
    EXPECT_EQ(*editor_->document().package.read_part_bytes(*part), damaged);
    EXPECT_TRUE(editor_->status_message());
}

}  // namespace
}  // namespace voru
