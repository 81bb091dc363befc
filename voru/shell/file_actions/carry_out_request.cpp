/*
 * Empties the queue of UI requests once a frame and carries out each one on the App. The loop
 * hands every request to one dispatcher, which picks the branch by the type the request holds.
 * Handed-over documents, panes and ribbon tabs come first because they work without an open
 * document; the branches after them count on an editor. File actions branch once more to the
 * functions that run dialogs, saving, export and the like. Outcomes show in the App's state, such
 * as its side pane, status text and error message.
 */
#include "voru/shell/file_actions/carry_out_request.hpp"

#include "voru/editor/objects/inserted_files.hpp"
#include "voru/editor/references/fields/field_commands.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/file_actions/compare_documents.hpp"
#include "voru/shell/file_actions/export_page_png.hpp"
#include "voru/shell/file_actions/insert_picture.hpp"
#include "voru/shell/file_actions/print_document.hpp"
#include "voru/shell/file_actions/save_as_template.hpp"
#include "voru/shell/documents/handed_over_documents.hpp"
#include "voru/shell/file_actions/mail_merge_requests.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/options/options.hpp"
#include "voru/shell/app/read_file.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/file_actions/template_requests.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

namespace {

// Asking for the pane already shown closes it, and asking for another one replaces it. The section
// is dropped both ways, so a heading asked for earlier does not carry over to the next pane.
void toggle_pane(App& app, PaneKind kind) {
    app.side_pane = app.side_pane == kind ? std::nullopt : std::optional<PaneKind>(kind);
    app.pane_section.reset();
}

// Also unfolds a collapsed ribbon, since the tab's contents would otherwise stay hidden.
void show_ribbon_tab(App& app, const ShowRibbonTab& show) {
    app.ribbon.current_tab = show.tab;
    app.ribbon.collapsed = false;
}

// The draft is taken afresh at each opening, which overwrites whatever an earlier draft still
// held.
void open_options_window(App& app, const GetEnv& getenv) {
    app.options_draft = app_options(app, getenv);
    app.options_window_open = true;
}

void file_action(App& app, platform::GuiContext& context, const GetEnv& getenv, FileAction action) {
    switch (action) {
        case FileAction::NewDocument:
            // A question shown inside the window is answered in a later frame, so the call names
            // the action that unsaved_question_window then carries out in place of this line.
            if (app.ask_to_save_changes(AfterUnsavedQuestion::NewDocument)) app.new_document();
            return;
        case FileAction::Open:
            if (app.ask_to_save_changes(AfterUnsavedQuestion::OpenWithDialog)) app.open_with_dialog();
            return;
        case FileAction::Save:
        case FileAction::SaveAs:
            // Both actions share one call; the flag is true only for Save As.
            app.save(action == FileAction::SaveAs);
            return;
        case FileAction::InsertPicture:
            insert_picture_from_file(app);
            return;
        case FileAction::Options:
            open_options_window(app, getenv);
            return;
        case FileAction::Print:
            print_document(app, context);
            return;
        case FileAction::TextFromFile:
            insert_text_from_file_with_dialog(app);
            return;
        case FileAction::Compare:
            compare_with_earlier_version(app);
            return;
        case FileAction::SaveAsTemplate:
            save_as_template(app);
            return;
        case FileAction::ExportPng:
            export_page_as_png(app, context);
            return;
        case FileAction::Share:
            share_document(app);
            return;
        case FileAction::RecipientList:
            // The Mail merge pane shows the list read, or the one kept when the dialog
            // was cancelled.
            open_recipient_list_file(app);
            app.side_pane = PaneKind::MailMerge;
            return;
        case FileAction::TemplateStyles:
            choose_template_styles(app);
            return;
    }
}

// The question "Delete cells" asks before it runs: its first two buttons are the ways
// the command takes.
constexpr std::string_view kDeleteCellsTitle = "Delete cells";
constexpr std::string_view kDeleteCellsQuestion = "Move the other cells to fill the gap?";
// These labels are also what the answer is compared with, so button and test use the same
// constant.
constexpr std::string_view kShiftCellsLeft = "Shift cells left";
constexpr std::string_view kShiftCellsUp = "Shift cells up";
constexpr std::string_view kDeleteCellsCancel = "Cancel";

// Asks how to close the gap of deleted cells and deletes them that way; a cancelled
// question deletes nothing.
void ask_cell_shift(App& app, platform::GuiContext& context) {
    const std::array<std::string, 3> buttons{std::string(kShiftCellsLeft), std::string(kShiftCellsUp),
                                             std::string(kDeleteCellsCancel)};
    const std::optional<std::string> answer =
        app_dialogs(app).ask(std::string(kDeleteCellsTitle), std::string(kDeleteCellsQuestion), buttons);
    // A question closed without an answer gives an empty optional, which equals neither label, and
    // "Cancel" matches neither as well, so no command runs.
    if (answer == kShiftCellsLeft) run_command(app_command_target(app, context), "table.deleteCells", "left");
    if (answer == kShiftCellsUp) run_command(app_command_target(app, context), "table.deleteCells", "up");
}

// The one place that hands a link to the desktop: as one argument, never through a
// shell, and only for a web or mail address.
void open_link(App& app, const std::string& target) {
    // A target turned down here is dropped without a message; only a failed launch is reported.
    if (!link_opens(target)) return;
    if (!app_launcher(app).open_url(target)) app.error_message = "That link could not be opened.";
}

}  // namespace

// Needs an open document: app.editor is dereferenced without a test. Requests meet this because
// the dispatcher drops file actions when there is no editor.
void insert_text_from_file_with_dialog(App& app) {
    const std::optional<std::filesystem::path> chosen = app_dialogs(app).open_file(voru_document_filter());
    if (!chosen) return;
    std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(*chosen);
    if (!bytes) {
        app.error_message = kFileNotRead + bytes.error();
        return;
    }
    insert_text_from_file(*app.editor, std::move(*bytes));
}

void share_document(App& app) {
    // The mail program gets the file on disk, not the editor's state, so a document without a file
    // or with unsaved changes is saved first, and a save that fails ends the sharing.
    if ((!app.editor->path() || has_unsaved_changes(*app.editor)) && !app.save(false)) return;
    // Looked up again because the save may have just given the document its first path, and the
    // path is dereferenced next.
    if (!app.editor->path()) return;
    if (!app_launcher(app).mail_file(*app.editor->path())) {
        app.error_message = "Mail could not be opened to share it.";
        return;
    }
    app.status_text = "The document is attached to a new email in Mail.";
}

bool carry_out_request(App& app, platform::GuiContext& context, const GetEnv& getenv, const UiRequest& request) {
    // The two kinds of handed-over document are the only requests that can return false and so
    // wait for a later frame; every other branch returns true.
    if (const OpenMadeDocument* made = std::get_if<OpenMadeDocument>(&request)) return open_handed_over(app, *made);
    if (const OpenRecoveredCopy* copy = std::get_if<OpenRecoveredCopy>(&request)) return open_handed_over(app, *copy);
    if (const ShowPane* show = std::get_if<ShowPane>(&request)) {
        app.side_pane = show->kind;
        app.pane_section.reset();
        // A request without a pane kind closes the pane, and then a section would have nowhere to
        // show. An empty section leaves pane_section reset.
        if (show->kind && !show->section.empty()) app.pane_section = SectionToShow{.heading = show->section};
        return true;
    }
    if (const ShowRibbonTab* tab = std::get_if<ShowRibbonTab>(&request)) {
        show_ribbon_tab(app, *tab);
        return true;
    }
    // Has to stay ahead of the branches below, which use app.editor without testing it again.
    if (!app.editor) return true;
    if (const PaneKind* pane = std::get_if<PaneKind>(&request)) {
        toggle_pane(app, *pane);
    } else if (const FileAction* action = std::get_if<FileAction>(&request)) {
        file_action(app, context, getenv, *action);
    } else if (std::holds_alternative<AskCellShift>(request)) {
        ask_cell_shift(app, context);
    } else if (const OpenLink* link = std::get_if<OpenLink>(&request)) {
        open_link(app, link->target);
    } else {
        // Whatever matched no branch above is taken as the request to update fields, so a new
        // request type needs a branch of its own. The last argument is true only for a selection
        // that spans something; a bare caret or no selection gives false.
        Editor& editor = *app.editor;
        update_fields(editor, app_layout_session(app, context), editor.selection() && !editor.selection()->collapsed());
    }
    return true;
}

void carry_out_requests(App& app, platform::GuiContext& context, const GetEnv& getenv) {
    // Kept apart until the queue is empty: a request put back inside the loop would be taken again
    // at once, and the loop would not end while it has to wait.
    std::vector<UiRequest> waiting;
    while (std::optional<UiRequest> request = app.requests.take())
        if (!carry_out_request(app, context, getenv, *request)) waiting.push_back(std::move(*request));
    app.requests.put_back(std::move(waiting));
}

}  // namespace voru
