#pragma once
// What one undo or redo step holds, and the writable block list of a cell that
// editing commands reach through Editor::body_at.

#include "docx/body/body_snapshot.hpp"
#include "docx/package/package.hpp"
#include "voru/editor/places/places.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace voru {

// What a command's undo step keeps: the main text only, or other parts with it
// (comments, notes, settings, styles) when the command changes them too. None is for
// a command that changes parts beside the main text and takes no undo step at all:
// the steps before it stay the last ones, and typing goes on in the step it was in.
enum class UndoScope : std::uint8_t { Body, BodyAndParts, None };

// What kind of change an edit makes, for the document's editing restriction.
enum class EditKind : std::uint8_t {
    Text,  // inserting and deleting text: change tracking records it
    Untracked,  // any other change (formatting, styles, objects, fields, settings)
    Comment,  // comments only
    Review,  // accepting or rejecting tracked changes
};

// The parts beside the main text that a step's command changed, as they were on the
// other side of the step: before it on the undo stack, after it on the redo stack.
// While the command's edit runs, the whole package as the edit found it stands in; when
// the edit ends (settle) only the parts it changed are kept, so that undo and redo put
// back those parts and leave every other part as later edits left it.
// The relationships and content types parts are shared bookkeeping that later edits
// add their own entries to: for those the step also keeps them as they stood on this
// side, and undo and redo make just the step's change of their entries.
struct PartsState {
    std::optional<docx::Package> before_edit;
    std::vector<docx::PartState> parts;
    // The bookkeeping parts among `parts` as they stood on this side of the step.
    std::vector<docx::PartState> bookkeeping_this_side;

    // The edit has ended with the package as `now`: the package it began from gives way
    // to the parts that differ between the two, as they were.
    void settle(const docx::Package& now);
    // The state on this side of a bookkeeping part among `parts`; null for other parts.
    const docx::PartState* this_side_of(std::string_view name) const;
};

// One undo or redo step. It holds the body's block pointers and the selection, and for
// a command that changed other parts the state of only those parts: new contents a part
// had are copied, a part as stored in the file shares the file's bytes.
struct Snapshot {
    // The block pointers, shared with the body: a step copies no block.
    docx::BodySnapshot body;
    std::optional<Selection> selection;
    // Null for a step of the main text only; shared with the edit that settles it.
    std::shared_ptr<PartsState> parts;
    // The edit the step undoes: undoing it is an edit of the same kind.
    EditKind kind = EditKind::Untracked;
};

// Tracked changes made in one call use ids from this window of the document's.
inline constexpr std::uint32_t kCellIdWindow = 64;

// A body to edit: the document's, or one cell's. For a cell, the ids its tracked
// changes took are handed back to the document when the handle goes, so that no later
// change reuses them however many the edit made.
class CellBody {
public:
    CellBody() = default;
    CellBody(docx::Body* body, docx::Body* document, std::optional<CellRef> cell)
        : body_(body), document_(document), cell_(cell) {}
    CellBody(const CellBody&) = delete;
    CellBody& operator=(const CellBody&) = delete;
    CellBody(CellBody&& other) noexcept;
    CellBody& operator=(CellBody&& other) noexcept;
    ~CellBody();

    explicit operator bool() const { return body_ != nullptr; }
    docx::Body* get() const { return body_; }
    docx::Body* operator->() const { return body_; }
    docx::Body& operator*() const { return *body_; }

private:
    void hand_back_ids();

    docx::Body* body_ = nullptr;
    docx::Body* document_ = nullptr;
    std::optional<CellRef> cell_;
};

}  // namespace voru
