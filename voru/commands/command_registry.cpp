/*
 * Gathers the records of the groups into one table sorted by id, built on first use, and looks up,
 * gates and runs commands through it. Running does not ask for the refusal, so a caller has to do
 * that beforehand.
 */
#include "voru/commands/command_registry.hpp"

#include "voru/commands/records/command_groups.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <vector>

namespace voru {

namespace {

std::vector<CommandRecord> collect_records() {
    std::vector<CommandRecord> records;
    for (const auto group : kCommandGroups) std::ranges::copy(group(), std::back_inserter(records));
    // The binary search in find_command relies on this order.
    std::ranges::sort(records, {}, &CommandRecord::id);
    return records;
}

}  // namespace

std::span<const CommandRecord> command_records() {
    static const std::vector<CommandRecord> records = collect_records();
    return records;
}

const CommandRecord* find_command(CommandId id) {
    const std::span<const CommandRecord> records = command_records();
    const auto found = std::ranges::lower_bound(records, id, {}, &CommandRecord::id);
    // The search stops at the first id not less than the one sought, so this comparison turns away
    // an id that has no record.
    return found != records.end() && found->id == id ? &*found : nullptr;
}

std::optional<std::string_view> command_refusal(const Editor& editor, CommandId id) {
    const CommandRecord* record = find_command(id);
    const CommandGate gate = record ? record->gate : CommandGate::Edits;
    // A kept letter body or another kind of protection sends a Comments command on to the general
    // test below.
    if (gate == CommandGate::Comments && !editor.mail_merge().kept_letter_body &&
        editor.enforced_protection() == docx::DocumentProtection::Comments)
        return std::nullopt;
    if (!editor.editing_blocked() || gate == CommandGate::Looks) return std::nullopt;
    return blocked_editing_message(editor);
}

bool run_command(const CommandTarget& target, CommandId id, std::string_view argument) {
    const CommandRecord* record = find_command(id);
    if (!record) return false;
    // Counted before the run, so that a request the command makes shows as a difference
    // afterwards.
    const std::uint64_t requests = target.requests.made();
    record->run(target, argument);
    back_to_the_text(target.requests, requests, target.view);
    return true;
}

void back_to_the_text(const UiRequests& requests, std::uint64_t made_before, ViewSettings& view) {
    if (requests.made() == made_before) view.take_keyboard = true;
}

}  // namespace voru
