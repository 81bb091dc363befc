#pragma once
// The unsaved-changes question inside the window, for a system without a dialog program:
// a modal window with the same three answers as the dialog.

#include "platform/window.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// The question's window title and ImGui id.
inline constexpr const char* kUnsavedQuestionWindow = "Vorlan Voru###unsaved-changes";

// While the App holds an unsaved-changes question: shows it over everything (the frame
// keeps the keyboard from the pages meanwhile), and once answered does what waited on it ("Save" only when
// the save succeeds: closing the window or opening another document). "Cancel" drops it.
void unsaved_question_window(App& app, platform::WindowFrame& frame);

}  // namespace voru
