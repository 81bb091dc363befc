// The Comments pane: a new comment on the selected words, then a card per comment
// with its replies and its actions.

#include "docx/xml/utf8.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/review/comment_commands.hpp"
#include "voru/panes/multiline_field.hpp"
#include "voru/panes/pane_input.hpp"
#include "voru/panes/review/comment_views.hpp"
#include "voru/panes/review/review_panes.hpp"

#include <map>
#include <string_view>
#include <utility>
#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

constexpr int kCommentRows = 2;
constexpr float kCardMargin = 8;
constexpr float kCardRounding = 8;
constexpr float kSpaceAfterCard = 6;

// A paragraph's text with each carriage return (alone or before a line feed) as one line
// feed: the toolkit skips carriage returns and would run the lines together.
std::string with_line_feeds(std::string_view text) {
    std::string lines;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r')
            lines.push_back(text[at]);
        else if (at + 1 == text.size() || text[at + 1] != '\n')
            lines.push_back('\n');
    }
    return lines;
}

// The author, then each paragraph of the text as an item of its own, wrapped at the wrap
// position the card set.
void comment_lines(const docx::Comment& comment) {
    ui::label(comment.author, {.size = 13, .colour = ImGui::GetColorU32(ImGuiCol_Text), .strong = true});
    for (const std::string& paragraph : comment.paragraphs)
        ImGui::TextWrapped("%s", with_line_feeds(paragraph).c_str());
}

void comment_actions(Editor& editor, const docx::Comment& comment, std::optional<PendingReply>& reply) {
    if (ImGui::SmallButton("Go to"))
        if (const auto reference = find_comment_reference(editor, comment.id))
            jump_caret(editor, Place{std::nullopt, {reference->first, reference->second}});
    ImGui::SameLine();
    if (ImGui::SmallButton(comment.done ? "Reopen" : "Resolve")) set_comment_resolved(editor, comment.id, !comment.done);
    ImGui::SameLine();
    if (ImGui::SmallButton("Reply")) reply = PendingReply{comment.id, {}};
    ImGui::SameLine();
    if (ImGui::SmallButton("Delete")) delete_comment(editor, comment.id);
}

void reply_box(Editor& editor, std::optional<PendingReply>& reply) {
    ImGui::SetNextItemWidth(-1);
    // A new box takes the keyboard.
    if (std::exchange(reply->wants_keyboard, false)) ImGui::SetKeyboardFocusHere();
    ImGui::InputTextWithHint("##reply", "Reply", &reply->text);
    ImGui::BeginDisabled(docx::trim_white_space(reply->text).empty());
    const bool post = ui::secondary_button("Reply##post").clicked;
    ImGui::EndDisabled();
    if (!post) return;
    const PendingReply posted = std::move(*reply);
    reply.reset();
    reply_to_comment(editor, posted.comment_id, docx::trim_white_space(posted.text));
}

// A framed card: the quote, the comment and its direct replies, "Resolved" when done,
// the actions, and the reply box when this comment is being answered.
using Replies = std::map<std::string, std::vector<const docx::Comment*>, std::less<>>;

void comment_card(const CommentView& view, const Replies& replies, Editor& editor, std::optional<PendingReply>& reply) {
    const docx::Comment& comment = view.comment;
    ImGui::PushID(comment.id.c_str());
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    // The toolkit takes a wrap position in the window's own coordinates, not the screen's.
    const float inner_right = ImGui::GetCursorPosX() + width - kCardMargin;
    painter.ChannelsSplit(2);
    painter.ChannelsSetCurrent(1);
    ImGui::SetCursorScreenPos({corner.x + kCardMargin, corner.y + kCardMargin});
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(inner_right);
    if (!view.quote.empty()) ui::hint_label("On: " + view.quote);
    comment_lines(comment);
    if (const auto answers = replies.find(comment.id); answers != replies.end())
        for (const docx::Comment* answer : answers->second) comment_lines(*answer);
    if (comment.done) ui::hint_label("Resolved");
    comment_actions(editor, comment, reply);
    if (reply && reply->comment_id == comment.id) reply_box(editor, reply);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    const float bottom = ImGui::GetItemRectMax().y + kCardMargin;
    painter.ChannelsSetCurrent(0);
    painter.AddRect(corner, {corner.x + width, bottom}, ui::kPanelStroke, kCardRounding);
    painter.ChannelsMerge();
    ImGui::SetCursorScreenPos({corner.x, bottom});
    ImGui::Dummy({width, kSpaceAfterCard});
    ImGui::PopID();
}

// A card per comment that answers none, in a scroll area of its own under the heading.
void comments_list(const std::vector<CommentView>& views, Editor& editor, std::optional<PendingReply>& reply) {
    Replies replies;
    for (const CommentView& view : views)
        if (view.comment.parent) replies[*view.comment.parent].push_back(&view.comment);
    if (ImGui::BeginChild("##comments"))
        for (const CommentView& view : views)
            if (!view.comment.parent) comment_card(view, replies, editor, reply);
    ImGui::EndChild();
}

}  // namespace

void comments_pane(PaneContext& context, ReviewPanesState& state) {
    Editor& editor = context.editor;
    focus_field_when_opened(context);
    multiline_field("##comment-text", "New comment on the selected words", state.comment_text, kCommentRows);
    ImGui::BeginDisabled(docx::trim_white_space(state.comment_text).empty());
    const bool post = ui::primary_button("Post").clicked;
    ImGui::EndDisabled();
    if (post) {
        post_comment(editor, docx::trim_white_space(state.comment_text));
        state.comment_text.clear();
    }
    const std::vector<CommentView> views = comment_views(editor.document().body, docx::comments(editor.document()));
    ui::section_heading("Comments (" + std::to_string(views.size()) + ")");
    if (views.empty()) ui::hint_label("This document has no comments.");
    comments_list(views, editor, state.reply);
}

}  // namespace voru
