/*
 * Gives file actions and commands what they work on, making the launcher and layout session on
 * first use and keeping them in the App for later calls.
 */
#include "voru/shell/app/action_support.hpp"

#include "voru/ribbon/executor/button_executor.hpp"

namespace voru {

std::expected<docx::SharedBytes, std::string> saved_bytes_of_copy(const docx::Document& document) {
    docx::Document copy = document;
    auto saved = copy.save_to_bytes();
    if (!saved) return std::unexpected(saved.error().fmt());
    return std::move(*saved);
}

platform::Launcher& app_launcher(App& app) {
    if (!app.launcher) app.launcher = platform::system_launcher();
    return *app.launcher;
}

LayoutSession& app_layout_session(App& app, platform::GuiContext& context) {
    std::optional<LayoutSession>& session = app.page_views.layout_session;
    // Only the call that makes the session uses the context's text system; later calls return the
    // same session whatever context they pass.
    if (!session) session.emplace(context.text());
    return *session;
}

CommandTarget app_command_target(App& app, platform::GuiContext& context) {
    return {command_memory(app.ribbon), *app.editor, app_layout_session(app, context), app.requests,
            document_view(app)};
}

}  // namespace voru
