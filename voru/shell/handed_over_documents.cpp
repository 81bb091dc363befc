#include "voru/shell/handed_over_documents.hpp"

#include "voru/commands/documents/recovered_copy_name.hpp"
#include "voru/shell/read_file.hpp"

#include <utility>

namespace voru {

namespace {

// A document made or recovered elsewhere replaces the open one; it counts as unsaved
// until it is saved.
void open_as_unsaved(App& app, std::vector<std::uint8_t> bytes, std::string name, const char* status) {
    std::expected<Editor, std::string> opened = Editor::open(std::move(bytes), std::nullopt, std::move(name));
    if (!opened) {
        app.error_message = opened.error();
        return;
    }
    app.editor.emplace(std::move(*opened));
    app.editor->unsaved_parts = true;
    app.status_text = status;
}

// One at a time: the other, if any, asks again about the one just opened.
void open_now(App& app) {
    if (app.pending_open_from_bytes) {
        auto [bytes, name] = std::move(*std::exchange(app.pending_open_from_bytes, std::nullopt));
        open_as_unsaved(app, std::move(bytes), std::move(name), "Made. Save it to keep it.");
    } else if (app.pending_recovered_copy) {
        const std::filesystem::path path = *std::exchange(app.pending_recovered_copy, std::nullopt);
        std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(path);
        if (bytes)
            open_as_unsaved(app, std::move(*bytes), autorecover_file_name(path), "Recovered. Save it to keep it.");
    }
}

void drop(App& app) {
    app.pending_open_from_bytes.reset();
    app.pending_recovered_copy.reset();
}

}  // namespace

void open_handed_over_documents(App& app) {
    if (!app.pending_open_from_bytes && !app.pending_recovered_copy) return;
    // Another question is up: they wait for it to be answered, then ask their own.
    if (app.unsaved_question) return;
    if (app.ask_to_save_changes(AfterUnsavedQuestion::OpenHandedOver))
        open_now(app);
    else if (!app.unsaved_question)
        drop(app);
}

void settle_handed_over_documents(App& app, bool go_ahead) {
    if (go_ahead)
        open_now(app);
    else
        drop(app);
}

}  // namespace voru
