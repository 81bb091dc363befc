#pragma once
// One edit of the document: begun through the editing gate (Editor::begin_transaction,
// which checks the document's restriction and takes the undo step), changed through the
// writable document it hands out while it lives, and committed, which leaves the editor
// the way every edit leaves it.

#include "docx/document/document.hpp"
#include "voru/editor/core/undo.hpp"
#include "voru/editor/places/places.hpp"

#include <memory>
#include <optional>
#include <string>

namespace voru {

class Editor;

class EditTransaction {
public:
    EditTransaction(EditTransaction&& other) noexcept;
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;
    EditTransaction& operator=(EditTransaction&&) = delete;
    // A transaction ended without a commit may have changed the document: the revision
    // rises, changed parts are marked unsaved and its undo step, when it took one, stays;
    // the selection and the rest stay as they were.
    ~EditTransaction();

    docx::Document& document() const;
    docx::Body& body() const;
    const Editor& editor() const;

    // The edit changed parts beside the main text: the commit marks them unsaved.
    void parts_changed() { parts_changed_ = true; }
    // The edit changed the settings part: the commit also reads the restriction and
    // change tracking afresh.
    void settings_changed() { settings_changed_ = true; }

    // Ends the edit: the revision rises, what changed is marked unsaved, the typing
    // marker, the pending format and the cell range go, a caret left elsewhere than the
    // edit found it counts a caret jump, and the status sentence is set when the edit
    // has one. The first form puts the selection at `selection` as given
    // (normalize_selection fits one to the changed document); the second keeps the
    // selection it finds, normalised against the changed document. An edit that took no
    // undo step (UndoScope::None) changed no text: its end leaves the typing step and
    // the selection it finds as they are, and raises the revision only when it said
    // that parts or settings changed.
    void commit(const Selection& selection, std::optional<std::string> status = std::nullopt);
    void commit(std::optional<std::string> status = std::nullopt);

    // What a commit leaves as it found it rather than clearing: a command that changes
    // the document around the caret without touching its runs leaves the format waiting
    // there for the next text typed; one that formats a table's selected cells leaves
    // them selected.
    struct Keep {
        bool pending_format = false;
        bool cell_range = false;
    };
    // The commit that keeps the selection it finds, leaving `keep` in place.
    void commit(Keep keep, std::optional<std::string> status = std::nullopt);
    // The commit that puts the selection at `selection` as given, leaving `keep` in place.
    void commit(const Selection& selection, Keep keep, std::optional<std::string> status = std::nullopt);

    // For a keystroke (Editor::begin_typing) whose change could not be made: the body
    // goes back to where the keystroke began and the edit ends with no undo step, the
    // revision as it was and the rest of the editor untouched. Any other transaction
    // took its step when it began: it ends as one without a commit does.
    void roll_back();

private:
    friend class Editor;
    explicit EditTransaction(Editor* editor, bool step_taken = true, std::shared_ptr<PartsState> parts_step = nullptr);
    void finish(Keep keep, std::optional<std::string> status);
    // Marks what changed unsaved and raises the revision once; the step of parts keeps
    // only the parts the edit changed.
    void mark_changed();
    // A keystroke's step goes on the undo stack when it ends; others have theirs already.
    void take_keystroke_step();

    // What a keystroke keeps until it ends: the state it began from, its undo step
    // unless it continues the last keystroke's (captured then only in a table cell,
    // which a failed change may have copied), and the paragraph where the next
    // keystroke continues the step (none: the next takes a step of its own).
    struct Keystroke {
        std::optional<Snapshot> before;
        bool new_step = true;
        std::optional<ParagraphAddress> paragraph;
    };

    Editor* editor_;
    // Where the caret was when the edit began: a commit that leaves it elsewhere counts
    // a caret jump, so that the view follows it.
    std::optional<Selection> selection_before_;
    bool step_taken_;
    // The parts of the undo step this edit took, settled when the edit ends.
    std::shared_ptr<PartsState> parts_step_;
    bool parts_changed_ = false;
    bool settings_changed_ = false;
    std::optional<Keystroke> keystroke_;
};

// What most commands leave at their commit: they touch neither the format waiting at
// the caret nor the selected cells.
inline constexpr EditTransaction::Keep kKeepCaretFormatAndCells{.pending_format = true, .cell_range = true};

}  // namespace voru
