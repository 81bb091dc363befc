#pragma once
// What the file actions share: the name they propose files by (file_stem, with the
// copies' names), the launcher, the layout session they lay the document out in, and
// what the registry's commands act on.

#include "platform/gui_context.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/commands/documents/recovered_copy_name.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/shell/app/app.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

// The package bytes saving the document would write, with the document left as it is
// (serializing moves a document on to the bytes it wrote).
std::expected<docx::SharedBytes, std::string> saved_bytes_of_copy(const docx::Document& document);

// The App's launcher, the desktop's unless a test put another in.
platform::Launcher& app_launcher(App& app);

// The page views' layout session, made now when no page view has drawn yet.
LayoutSession& app_layout_session(App& app, platform::GuiContext& context);

// The open document (there must be one), its layout, the ribbon's memory and the App's
// requests, for running a command.
CommandTarget app_command_target(App& app, platform::GuiContext& context);

}  // namespace voru
