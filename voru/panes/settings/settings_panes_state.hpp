#pragma once
// What the Search commands, Document properties, Restrict editing and Recover panes keep
// between frames, and what they hand the shell. The shell owns it for the program's life.

#include "docx/package/document_properties.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace voru {

// The Document properties pane's working copy, kept for the document it was read from.
struct PropertiesCopy {
    std::uint64_t document_id = 0;
    docx::DocumentProperties values;
};

struct SettingsPanesState {
    std::string command_query;  // as typed
    // Read from the document when empty or when another document is open; dropped by
    // "Read again".
    std::optional<PropertiesCopy> properties;
    std::string protection_choice;  // a w:edit value; empty until the pane first draws
    // Where the AutoRecover copies are, as the shell gives it each frame; none when it
    // cannot be worked out.
    std::optional<std::filesystem::path> recovery_folder;
};

}  // namespace voru
