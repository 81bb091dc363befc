/*
 * Asks about unsaved changes in a modal window while the App has a question pending, then carries
 * out the action that waited for the answer. The question stays pending from frame to frame until
 * a button is pressed. Cancel, or a save that returns false, drops the action.
 */
#include "voru/shell/unsaved_question.hpp"

#include "voru/shell/handed_over_documents.hpp"
#include "voru/shell/save_document.hpp"

#include <imgui.h>
#include <optional>
#include <string>
#include <utility>

namespace voru {

namespace {

// The answer chosen in this frame, if any.
std::optional<std::string> question_window(const Editor& editor) {
    if (!ImGui::IsPopupOpen(kUnsavedQuestionWindow)) ImGui::OpenPopup(kUnsavedQuestionWindow);
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, {0.5F, 0.5F});
    std::optional<std::string> answer;
    if (!ImGui::BeginPopupModal(
            kUnsavedQuestionWindow, nullptr,
            ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove))
        return answer;
    ImGui::TextUnformatted(unsaved_changes_question(editor).c_str());
    for (const std::string& label : kUnsavedChangesAnswers) {
        // The first button starts a row under the text; the others join it.
        if (&label != &kUnsavedChangesAnswers.front()) ImGui::SameLine();
        if (ImGui::Button(label.c_str())) answer = label;
    }
    if (answer) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return answer;
}

}  // namespace

void unsaved_question_window(App& app, platform::WindowFrame& frame) {
    if (!app.unsaved_question) return;
    // With no document open the waiting action is dropped, not run.
    if (!app.editor) {
        app.unsaved_question.reset();
        return;
    }
    const std::optional<std::string> answer = question_window(*app.editor);
    if (!answer) return;
    // Cleared before acting, so that a question raised by the calls below would survive.
    const AfterUnsavedQuestion then = *std::exchange(app.unsaved_question, std::nullopt);
    const bool go_ahead = *answer != "Cancel" && (*answer != "Save" || app.save(false));
    if (go_ahead && *answer == "Don't save") decline_saving(app);
    // Comes before the early return because it is told of a refusal too.
    if (then == AfterUnsavedQuestion::OpenHandedOver) settle_handed_over_documents(app, go_ahead);
    if (!go_ahead) return;
    if (then == AfterUnsavedQuestion::Close) {
        app.close_allowed = true;
        frame.close();
    } else if (then == AfterUnsavedQuestion::OpenWithDialog) {
        app.open_with_dialog();
    } else if (then == AfterUnsavedQuestion::NewDocument) {
        app.new_document();
    }
}

}  // namespace voru
