#pragma once
// The merge preview: the letter shown merged with one ticked recipient's values while
// the letter itself waits in the merge state, and stepping between recipients.
// Showing a row makes no undo step; it raises the revision so the pages are laid out
// again.

#include "voru/editor/core/editor.hpp"

#include <cstddef>

namespace voru {

inline constexpr const char* kSelectRecipientsFirst = "Select recipients first.";

// Shows the next (forward) or previous ticked row; nothing changes past either end.
void preview_step(Editor& editor, bool forward);

// Makes `row` the previewed row and, while the preview is on, shows it.
void show_preview_row(Editor& editor, std::size_t row);

// Turns the preview on (keeping the letter and showing the previewed row) or off
// (giving the letter back exactly as it was).
void toggle_merge_preview(Editor& editor);

// The letter's document.xml text: the kept letter while the preview is on.
std::string letter_text(const Editor& editor);

// While the preview is on, the document holds the letter for as long as this lives and
// the preview again afterwards, so that saving writes the letter and never one
// recipient's copy of it.
class LetterInDocument {
public:
    explicit LetterInDocument(Editor& editor);
    ~LetterInDocument();
    LetterInDocument(const LetterInDocument&) = delete;
    LetterInDocument& operator=(const LetterInDocument&) = delete;

private:
    Editor& editor_;
    bool swapped_ = false;
};

}  // namespace voru
