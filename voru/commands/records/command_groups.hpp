/*
 * Lists the functions that hand over each group's records, for the registry to walk through and
 * join into one table. The order of the groups does not matter to lookups, since the joined
 * records are sorted by id.
 */
#pragma once
// The registry's groups: each returns the records of one file of this folder.

#include "voru/commands/command_registry.hpp"

#include <array>
#include <span>

namespace voru {

std::span<const CommandRecord> file_commands();
std::span<const CommandRecord> edit_commands();
std::span<const CommandRecord> format_commands();
std::span<const CommandRecord> paragraph_commands();
std::span<const CommandRecord> insert_commands();
std::span<const CommandRecord> table_commands();
std::span<const CommandRecord> view_commands();
std::span<const CommandRecord> reading_room_commands();
std::span<const CommandRecord> outlining_commands();
std::span<const CommandRecord> review_commands();
std::span<const CommandRecord> reference_commands();
std::span<const CommandRecord> mailing_commands();
std::span<const CommandRecord> drawing_commands();
std::span<const CommandRecord> page_commands();

using CommandGroup = std::span<const CommandRecord> (*)();

// A group that is declared but not listed here never reaches the registry. The count has to match
// the list: too high a number leaves null pointers that collect_records would call, too low a one
// does not compile.
inline constexpr std::array<CommandGroup, 14> kCommandGroups = {
    file_commands,     edit_commands,         format_commands,  paragraph_commands, insert_commands,
    table_commands,    view_commands,         reading_room_commands, outlining_commands, review_commands,
    reference_commands, mailing_commands,     drawing_commands, page_commands,
};

}  // namespace voru
