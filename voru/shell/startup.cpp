/*
 * Picks between two ways to run: printing a document's page summary or showing the window. With a
 * path after "--pages", run_program hands over to run_page_summary, which opens the file in an
 * Editor, takes its page texts inside a headless frame and prints them in page order. Otherwise it
 * prepares an App, opens the document named on the command line and moves the App into a
 * ToolkitApp once the window's context exists. Both ways return 0 on success and 1 on a reported
 * failure.
 */
#include "voru/shell/startup.hpp"

#include "docx/package/files.hpp"
#include "platform/window.hpp"
#include "ui/interface_style.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/shell/app_icon.hpp"
#include "voru/shell/page_summary/document_page_texts.hpp"
#include "voru/shell/frame/frame_update.hpp"
#include "voru/shell/page_summary/page_summary.hpp"
#include "voru/shell/app/read_file.hpp"
#include "voru/shell/app/settings_folder.hpp"
#include "voru/shell/frame/window_state_file.hpp"
#include "voru/shell/frame/window_title.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace voru {

namespace {

// "{path}: {reason}\n" and the like, written whole or not at all as far as we can tell.
void report(std::FILE* err, std::string_view first, std::string_view second) {
    // The line is put together first so that it goes out in one fwrite, not in pieces that other
    // output could come between.
    std::string line;
    line.append(first).append(": ").append(second).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), err);
    std::fflush(err);
}

bool write_all(std::FILE* out, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// The toolkit's application object: the App and its per-frame update.
class ToolkitApp final : public platform::Application {
public:
    ToolkitApp(App app, FrameServices services) : app_(std::move(app)), services_(std::move(services)) {}
    void update(platform::GuiContext& context, platform::WindowFrame& frame) override {
        update_frame(app_, context, frame, services_);
        frame_ = &frame;
    }
    // Once the frame is on the screen, so that a program waiting on the state sees what
    // the window shows.
    void frame_shown() override {
        // The pointer is null until the first update, so nothing is written before a frame has
        // been drawn.
        if (frame_) write_window_state(app_, *frame_, services_.getenv);
    }

private:
    App app_;
    FrameServices services_;
    // The frame just drawn: the window keeps it until the next one begins.
    const platform::WindowFrame* frame_ = nullptr;
};

platform::WindowOptions window_options() {
    platform::WindowOptions options;
    options.title = kApplicationName;
    options.width = 1100;
    options.height = 860;
    options.min_width = 640;
    options.min_height = 480;
    options.icon = app_icon();
    return options;
}

}  // namespace

std::optional<std::string> pages_argument(std::span<const std::string> args) {
    auto pages = std::ranges::find(args, "--pages");
    // A "--pages" that comes last gives none: {"voru", "--pages", "a.docx"} yields "a.docx", while
    // {"voru", "--pages"} yields nothing and run_program goes on to the window.
    if (pages == args.end() || std::next(pages) == args.end()) return std::nullopt;
    return *std::next(pages);
}

std::optional<std::string> document_argument(std::span<const std::string> args) {
    // Starts at 1 because args[0] is the program's own path.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with('-') && docx::is_voru_file(arg)) return arg;
    }
    return std::nullopt;
}

std::vector<std::string> page_texts(platform::GuiContext& context, const platform::FrameRegion& region,
                                    Editor& editor) {
    return document_page_texts(context, region, editor.document(), editor.document_id(), editor.revision());
}

// The file is read and opened before the GUI context is made, so a bad path ends with exit code 1
// without any fonts being installed.
int run_page_summary(const std::string& path, const PageTexts& page_texts, std::FILE* out, std::FILE* err) {
    std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(path);
    if (!bytes) {
        report(err, path, bytes.error());
        return 1;
    }
    std::expected<Editor, std::string> editor =
        Editor::open(std::move(*bytes), std::nullopt, docx::file_name_string(path));
    if (!editor) {
        report(err, path, editor.error());
        return 1;
    }
    platform::GuiContext context;
    ui::apply_ui_style(context);
    install_fonts(context.text());
    const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = {1600, 1200}};
    platform::run_headless_frame(context, input, {});
    // Filled by reference from inside the second frame, because the frame's context and region are
    // handed only to the callback; printing waits until the frame is over.
    std::vector<std::string> texts;
    platform::run_headless_frame(context, input, [&](platform::GuiContext& frame, const platform::FrameRegion& region) {
        texts = page_texts(frame, region, *editor);
    });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!write_all(out, page_summary_line(i + 1, texts[i]))) {
            // A short write need not set errno, and code 0 would read as a success message, so EIO
            // stands in for it.
            report(err, "Error", std::system_category().message(errno ? errno : EIO));
            return 1;
        }
    }
    // Output may still sit in the stdio buffer after every fwrite has succeeded, so a full disk
    // can first show here. Without this check the function could return 0 for lost output.
    if (std::fflush(out) != 0) {
        report(err, "Error", std::system_category().message(errno ? errno : EIO));
        return 1;
    }
    return 0;
}

int run_program(std::span<const std::string> args, const ProgramServices& services) {
    // Decided before the App exists, so the summary involves no account hand-off, recent files or
    // window.
    if (std::optional<std::string> path = pages_argument(args))
        return run_page_summary(*path, services.page_texts, stdout, stderr);

    App app;
    hand_off_account(app, services.account);
    app.home.recent_folder = settings_folder(services.account.getenv);  // so that this open is remembered
    if (std::optional<std::string> path = document_argument(args)) app.open_document(*path);

    // The shared_ptr lets the lambda be copied without copying the App. The call moves both the
    // App and the frame services out, hence `mutable`, and so `create` is good for one call only:
    // a second would build its ToolkitApp from moved-from values.
    auto create = [app = std::make_shared<App>(std::move(app)),
                   frame_services = FrameServices{.getenv = services.account.getenv, .store = services.account.store}](
                      platform::GuiContext& context) mutable -> std::unique_ptr<platform::Application> {
        // Style and fonts need the window's context, so they are set up here, before the
        // ToolkitApp that draws with them is returned.
        ui::apply_ui_style(context);
        install_fonts(context.text());
        return std::make_unique<ToolkitApp>(std::move(*app), std::move(frame_services));
    };
    std::expected<void, std::string> shown = platform::run_window(window_options(), kApplicationName, create);
    if (!shown) {
        report(stderr, "Error", shown.error());
        return 1;
    }
    return 0;
}

}  // namespace voru
