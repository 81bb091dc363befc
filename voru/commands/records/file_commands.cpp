// File commands: file actions the shell carries out and the panes of the File tab. None
// changes the document itself.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"

namespace voru {

namespace {

// Pairs File command names with handlers stamped from two templates, file_action for shell actions
// and open_pane for panes, so no handler has a body here. The records carry the Looks gate except
// tools.templates, which leaves its gate to the default in CommandRecord.
constexpr CommandGate kLooks = CommandGate::Looks;

// Two names may lead to one pane: file.recover and file.versions both open Recover, and
// file.inspect and file.compatibility both open Info.
constexpr CommandRecord kRecords[] = {
    {"file.new", file_action<FileAction::NewDocument>, kLooks},
    {"file.open", file_action<FileAction::Open>, kLooks},
    {"file.saveAs", file_action<FileAction::SaveAs>, kLooks},
    {"file.options", file_action<FileAction::Options>, kLooks},
    {"file.print", file_action<FileAction::Print>, kLooks},
    {"file.saveTemplate", file_action<FileAction::SaveAsTemplate>, kLooks},
    {"file.exportPng", file_action<FileAction::ExportPng>, kLooks},
    {"file.share", file_action<FileAction::Share>, kLooks},
    {"file.recover", open_pane<PaneKind::Recover>, kLooks},
    {"file.versions", open_pane<PaneKind::Recover>, kLooks},
    {"file.inspect", open_pane<PaneKind::Info>, kLooks},
    {"file.compatibility", open_pane<PaneKind::Info>, kLooks},
    {"file.protect", open_pane<PaneKind::RestrictEditing>, kLooks},
    {"file.accessibility", open_pane<PaneKind::Accessibility>, kLooks},
    {"file.properties", open_pane<PaneKind::DocumentProperties>, kLooks},
    {"tools.templates", open_pane<PaneKind::Templates>},
};

}  // namespace

// The span views an array with static storage, so it stays valid after the call.
std::span<const CommandRecord> file_commands() { return kRecords; }

}  // namespace voru
