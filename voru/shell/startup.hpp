#pragma once
// Start-up: from the command line to the window, or the headless page summary.

#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/shell/app/account_handoff.hpp"

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voru {

// The path after the first "--pages", when one follows it.
std::optional<std::string> pages_argument(std::span<const std::string> args);
// The first argument after the program's own path that does not begin with "-" and names a
// document this program opens.
std::optional<std::string> document_argument(std::span<const std::string> args);

// The text of every page frame of the editor's document laid out in the frame's region.
using PageTexts = std::function<std::vector<std::string>(platform::GuiContext&, const platform::FrameRegion&, Editor&)>;

// The page texts of the editor's document laid out in the frame's region (the headless
// page summary's).
std::vector<std::string> page_texts(platform::GuiContext& context, const platform::FrameRegion& region, Editor& editor);

// Prints the page summary of the document at `path` to `out`, or the path and the reason it
// could not be read or opened to `err`. Returns the process's exit code. A failure to write
// `out` is reported on `err` as an error.
int run_page_summary(const std::string& path, const PageTexts& page_texts, std::FILE* out, std::FILE* err);

struct ProgramServices {
    AccountServices account;
    PageTexts page_texts;
};

// The whole program: the page summary, or the App, the account hand-off, the document of
// the command line and the window. Returns the exit code.
int run_program(std::span<const std::string> args, const ProgramServices& services);

}  // namespace voru
