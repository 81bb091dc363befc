// Review commands: comments, tracked changes and how they are shown, reading aloud,
// word count, protection and comparing.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/review/comment_commands.hpp"

namespace voru {

namespace {

// Named for the table below, where a record that gives no gate takes the default of CommandRecord
// instead.
constexpr CommandGate kLooks = CommandGate::Looks;
constexpr CommandGate kComments = CommandGate::Comments;
constexpr CommandGate kEdits = CommandGate::Edits;

// "all" resolves every change of the document; anything else the caret paragraph's.
template <bool Accept>
void resolve(const CommandTarget& target, std::string_view which) {
    // Accept is fixed at compile time, so resolve<true> and resolve<false> are two separate run
    // functions, while the scope still comes from the argument. An empty argument therefore
    // touches the caret's paragraph alone.
    if (which == "all")
        resolve_changes(target.editor, ChangeSelector{}, Accept);
    else
        resolve_change_in_paragraph(target.editor, Accept);
}

// 0 simple markup, 1 all markup, 2 no markup, 3 the original.
void markup(const CommandTarget& target, std::string_view mode) {
    // The range is tested before the cast, so this command stores only the values 0 to 3: "2"
    // becomes 2, while "4", "12" or an empty text keeps the current mode.
    if (mode.size() == 1 && mode[0] >= '0' && mode[0] <= '3')
        target.view.markup_mode = static_cast<MarkupMode>(mode[0] - '0');
}

// The length is tested first because an empty argument has no mode[0] to read; it counts as not
// shown.
bool markup_shown(const Editor&, const EditorFacts& facts, std::string_view mode) {
    return mode.size() == 1 && static_cast<MarkupMode>(mode[0] - '0') == facts.view.markup_mode;
}

// The accept-all and reject-all records pass a fixed "all" and ignore their own argument, whereas
// the plain ones hand theirs on. Previous and next share one function each for comments and for
// changes, with false for backwards and true for forwards. Reading aloud and tracking get their on
// state from the editor itself, so it stays right when something other than the command changes
// it.
constexpr CommandRecord kRecords[] = {
    {"review.wordCount", open_pane<PaneKind::WordCount>, kLooks},
    {"review.readAloud", [](const CommandTarget& t, std::string_view) { t.editor.toggle_read_aloud(); }, kLooks,
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.read_aloud_child().has_value(); }},
    {"review.comments", open_pane<PaneKind::Comments>, kComments},
    {"review.newComment", open_pane<PaneKind::Comments>, kComments},
    {"review.previousComment", [](const CommandTarget& t, std::string_view) { go_to_comment(t.editor, false); },
     kComments},
    {"review.nextComment", [](const CommandTarget& t, std::string_view) { go_to_comment(t.editor, true); }, kComments},
    {"review.previousChange", [](const CommandTarget& t, std::string_view) { go_to_change(t.editor, false); }},
    {"review.nextChange", [](const CommandTarget& t, std::string_view) { go_to_change(t.editor, true); }},
    {"review.accept", resolve<true>},
    {"review.reject", resolve<false>},
    {"review.acceptAll", [](const CommandTarget& t, std::string_view) { resolve<true>(t, "all"); }},
    {"review.rejectAll", [](const CommandTarget& t, std::string_view) { resolve<false>(t, "all"); }},
    {"review.trackChanges", [](const CommandTarget& t, std::string_view) { toggle_track_changes(t.editor); }, kEdits,
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.tracking(); }},
    {"review.changes", open_pane<PaneKind::Changes>},
    {"review.markup", markup, kLooks, markup_shown},
    {"review.restrict", open_pane<PaneKind::RestrictEditing>, kLooks},
    {"review.compare", file_action<FileAction::Compare>},
};

}  // namespace

// Gives a view of the static table, not a copy, so callers have nothing to free.
std::span<const CommandRecord> review_commands() { return kRecords; }

}  // namespace voru
