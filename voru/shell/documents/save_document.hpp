#pragma once
// Saving documents and what counts as unsaved: the title, the status bar, AutoSave and the
// question before a document is replaced or the window closes all read it here.

#include "platform/dialogs.hpp"
#include "voru/shell/app/account_handoff.hpp"
#include "voru/editor/core/editor.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

namespace voru {

// Whether the document differs from the file it was last read from or saved to: a part
// beside the main text changed, or the main text did (undo past a save included).
bool has_unsaved_changes(const Editor& editor);

struct App;

// Writes the open document to its own file (it must have one) without asking anything;
// the sentence saying why it could not, the document then still counting as unsaved.
std::expected<void, std::string> save_to_own_file(App& app);

// The file name the save dialog proposes: the document's name when it names a document
// this program opens, else the name with ".docx" added.
std::string proposed_save_name(const std::string& display_name);

// The question before unsaved changes would be lost, and its answers, the first the
// default; the same in a dialog and inside the window.
std::string unsaved_changes_question(const Editor& editor);
enum class UnsavedAnswer : std::uint8_t { Save, DontSave, Cancel };
// The answers' button labels, in the order of UnsavedAnswer.
inline const std::array<std::string, 3> kUnsavedChangesAnswers = {"Save", "Don't save", "Cancel"};
// The answer whose button has this label; Cancel for none (the question closed another way).
UnsavedAnswer unsaved_answer_labelled(const std::optional<std::string>& label);
// Carries out the answer: "Save" saves to the document's file (or asks where), "Don't
// save" records that choice. Whether what waited on the question may go ahead: not after
// "Cancel" nor after a save that failed or was cancelled.
bool settle_unsaved_answer(App& app, UnsavedAnswer answer);
// Records that the user chose not to save the document's changes as they stand, so that
// AutoSave does not save them after all.
void decline_saving(App& app);

// A save dialog's proposal of `file_name` in the folder of the document's file, or in the
// user's Documents folder (documents_folder.hpp) for a document that has none.
platform::SaveProposal proposal_beside_document(const Editor& editor, std::string file_name, const GetEnv& getenv);

}  // namespace voru
