/*
 * Puts a value in place of the first braces in a label, or cuts them out and tidies what is left.
 * placeholder_value finds the value for the commands that have one.
 */
#include "voru/ribbon/controls/filled_label.hpp"

#include "docx/references/sources.hpp"
#include "voru/commands/arguments/menu_labels.hpp"

namespace voru {

bool has_placeholder(std::string_view label) {
    const std::size_t open = label.find('{');
    return open != std::string_view::npos && label.find('}', open) != std::string_view::npos;
}

std::string filled_label(std::string_view label, std::optional<std::string_view> value) {
    if (!has_placeholder(label)) return std::string(label);
    const std::size_t open = label.find('{');
    const std::size_t close = label.find('}', open);
    std::string before(label.substr(0, open));
    std::string_view after = label.substr(close + 1);
    if (value) return before + std::string(*value) + std::string(after);
    // "Comments ({n})" splits into "Comments (" and ")"; without a value both brackets go, and the
    // trim below leaves "Comments".
    if (before.ends_with('(') && after.starts_with(')')) {
        before.pop_back();
        after.remove_prefix(1);
    }
    std::string shown = before + std::string(after);
    // Turns "Style: " into "Style". If only spaces and colons are left, npos + 1 wraps to 0 and
    // the whole text is erased.
    shown.erase(shown.find_last_not_of(" :") + 1);
    return shown;
}

std::optional<std::string> placeholder_value(std::string_view command, const Editor& editor,
                                              const LabelCounts& counts) {
    if (command == "review.comments") return std::to_string(counts.of(editor).comments);
    if (command == "review.changes") return std::to_string(counts.of(editor).tracked_changes);
    if (command == "references.citationStyle")
        return std::string(citation_style_label(docx::citation_style(editor.document().package)));
    return std::nullopt;
}

}  // namespace voru
