#include "voru/shell/documents/handed_over_documents.hpp"

#include "voru/commands/documents/recovered_copy_name.hpp"
#include "voru/shell/app/read_file.hpp"

#include <type_traits>
#include <utility>
#include <variant>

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
    app.editor->parts_changed();
    app.status_text = status;
}

void open_now(App& app, const OpenMadeDocument& made) {
    open_as_unsaved(app, made.bytes, made.name, "Made. Save it to keep it.");
}

void open_now(App& app, const OpenRecoveredCopy& copy) {
    std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(copy.path);
    if (bytes) open_as_unsaved(app, std::move(*bytes), autorecover_file_name(copy.path), "Recovered. Save it to keep it.");
}

void drop_all(App& app) { app.requests.drop_all<OpenMadeDocument, OpenRecoveredCopy>(); }

// One at a time: another, if any, asks again about the one just opened.
template <class Handed>
bool open_when_allowed(App& app, const Handed& handed) {
    // Another question is up: they wait for it to be answered, then ask their own.
    if (app.unsaved_question) return false;
    if (app.ask_to_save_changes(AfterUnsavedQuestion::OpenHandedOver)) {
        open_now(app, handed);
        return true;
    }
    if (app.unsaved_question) return false;
    drop_all(app);
    return true;
}

}  // namespace

bool open_handed_over(App& app, const OpenMadeDocument& made) { return open_when_allowed(app, made); }

bool open_handed_over(App& app, const OpenRecoveredCopy& copy) { return open_when_allowed(app, copy); }

void settle_handed_over_documents(App& app, bool go_ahead) {
    if (!go_ahead) {
        drop_all(app);
        return;
    }
    const std::optional<UiRequest> oldest = app.requests.take_first<OpenMadeDocument, OpenRecoveredCopy>();
    if (!oldest) return;
    std::visit(
        [&app]<class Request>(const Request& request) {
            if constexpr (std::is_same_v<Request, OpenMadeDocument> || std::is_same_v<Request, OpenRecoveredCopy>)
                open_now(app, request);
        },
        *oldest);
}

}  // namespace voru
