/*
 * Judges a command by its name while editing may be blocked, and hands back the sentence to show
 * when its button has to stay idle. The exceptions are tested first, so the refusal is left for a
 * name that fits none of them, the empty name included.
 */
#include "voru/ribbon/executor/editing_gate.hpp"

#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <array>

namespace voru {

namespace {

constexpr auto kCommentCommands = std::to_array<std::string_view>({
    "review.comments", "review.newComment", "review.nextComment", "review.previousComment"});
// Whole groups, then single commands (by their start) that change nothing in the document.
constexpr auto kHarmlessStarts = std::to_array<std::string_view>({
    "file.",     "view.",      "select.",         "mailings.",        "edit.find",
    "edit.goto", "edit.copy", "review.restrict", "review.readAloud", "review.wordCount"});

}  // namespace

std::optional<std::string_view> button_refusal(const Editor& editor, CommandId command) {
    // A kept letter body switches this exception off; comment commands then meet the general test
    // below.
    if (!editor.mail_merge.kept_letter_body && editor.enforced_protection() == docx::DocumentProtection::Comments &&
        std::ranges::find(kCommentCommands, command) != kCommentCommands.end())
        return std::nullopt;
    if (!editor.editing_blocked()) return std::nullopt;
    if (std::ranges::any_of(kHarmlessStarts, [&](std::string_view start) { return command.starts_with(start); }))
        return std::nullopt;
    return blocked_editing_message(editor);
}

}  // namespace voru
