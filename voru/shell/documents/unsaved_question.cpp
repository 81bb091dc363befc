/*
 * Draws the unsaved-changes question as an ImGui modal and acts on its answer. Nothing happens
 * unless the App holds a question; while it does, the modal is drawn every frame until a button is
 * pressed. The answer is then settled first, and the close, open or new document that waited on it
 * goes ahead only when that allows it.
 */
#include "voru/shell/documents/unsaved_question.hpp"

#include "voru/shell/documents/handed_over_documents.hpp"
#include "voru/shell/documents/save_document.hpp"

#include <cstddef>
#include <imgui.h>
#include <optional>
#include <utility>

namespace voru {

namespace {

// The answer chosen in this frame, if any.
std::optional<UnsavedAnswer> question_window(const Editor& editor) {
    if (!ImGui::IsPopupOpen(kUnsavedQuestionWindow)) ImGui::OpenPopup(kUnsavedQuestionWindow);
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, {0.5F, 0.5F});
    std::optional<UnsavedAnswer> answer;
    if (!ImGui::BeginPopupModal(
            kUnsavedQuestionWindow, nullptr,
            ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove))
        return answer;
    ImGui::TextUnformatted(unsaved_changes_question(editor).c_str());
    for (std::size_t button = 0; button < kUnsavedChangesAnswers.size(); ++button) {
        if (button > 0) ImGui::SameLine();
        // The button's index becomes the answer's value, so the order of kUnsavedChangesAnswers
        // has to match the enumerators of UnsavedAnswer.
        if (ImGui::Button(kUnsavedChangesAnswers[button].c_str())) answer = static_cast<UnsavedAnswer>(button);
    }
    if (answer) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return answer;
}

}  // namespace

void unsaved_question_window(App& app, platform::WindowFrame& frame) {
    if (!app.unsaved_question) return;
    // The question is about the open document's changes, so it lapses once there is no document.
    if (!app.editor) {
        app.unsaved_question.reset();
        return;
    }
    const std::optional<UnsavedAnswer> answer = question_window(*app.editor);
    if (!answer) return;
    // Emptied before anything acts on the answer, so a question raised by the steps below is not
    // wiped here.
    const AfterUnsavedQuestion then = *std::exchange(app.unsaved_question, std::nullopt);
    const bool go_ahead = settle_unsaved_answer(app, *answer);
    // Told of a refusal too, hence ahead of the return.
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
