#pragma once
// The one entry to document layout: the body and its footnotes and endnotes laid out
// for the session's view, kept in the session so that a frame in which nothing changed
// costs one comparison of keys.

#include "docx/document/document.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/body/notes_layout.hpp"
#include "voru/layout/pages/pagination.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace voru {

// The text width notes are laid out at when the body has no section, points.
inline constexpr float kDefaultNotesWidth = 468.0F;

// How the generation of an edit in place that added or removed paragraphs differs from
// the generation before it: the body's blocks [first, first + removed) of that one gave
// way to the `inserted` blocks from `first` on, and nothing else changed.
struct BlocksSplice {
    std::uint64_t previous_generation = 0;
    std::size_t first = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
};

struct LayoutResult {
    std::shared_ptr<const DocLayout> layout;
    std::shared_ptr<const NotesLayout> footnotes;
    std::shared_ptr<const NotesLayout> endnotes;
    // The body cut into pages one across, placed at the origin (paginate at 0, 0).
    std::shared_ptr<const std::vector<PageFrame>> pages;
    // New with every layout made afresh, and after an edit that added or removed
    // paragraphs. An edit that only replaced the text of paragraphs, keeping their
    // properties and styles, the sections, the styles and the package parts, keeps it:
    // what is read from those alone, block by block, may be kept with it.
    std::uint64_t generation = 0;
    // Set when an edit in place made the generation; what was read block by block for
    // the one before needs reading again for the inserted blocks alone.
    std::optional<BlocksSplice> splice;
};

// Everything a layout depends on besides the document's content.
struct LayoutKey {
    std::uint64_t document_id = 0;
    std::uint64_t revision = 0;
    ViewFlags view;  // pages across left at 1; the web width only in Web geometry
    float pixels_per_point = 1;

    bool operator==(const LayoutKey&) const = default;
};

// The last layout and what it was made for.
struct LayoutCache {
    LayoutKey key;
    LayoutResult result;
    std::shared_ptr<DocLayout> body;  // result.layout, which an edit may change in place
    std::shared_ptr<const BreakRecord> cut;  // how result.pages were cut
    bool page_relative = false;  // the body was laid out again with its page tops
    bool page_fields = false;  // the body was laid out again with the page numbers its fields show
    // For tests and benches: whole documents cut into pages, and the blocks placed by
    // every cut, whole or from an edit on.
    std::uint64_t paginations = 0;
    std::uint64_t blocks_paginated = 0;
};

// The layout of `document`, whose id and revision tell it apart from every other state
// of every document; the cached one when nothing it depends on changed. Sets the
// line-height factor of the session's view from the document's settings first. When
// an anchored object is placed relative to its page, the body is laid out a second
// time with the page tops of the first layout's frames (paginated at the origin); so
// is a body that holds page-number fields, with the numbers of the pages they fall on,
// and neither is then edited in place.
// After an edit that replaced paragraphs without changing the room they take, only
// those paragraphs are laid out again and the pages are kept as they were; where the
// room changed, or a run of plain paragraphs took the place of another (Enter), the
// pages are cut again from the first of them until they begin as they did.
LayoutResult layout_document(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                             std::uint64_t revision);

// Per block, the top of the page it starts on: the start y of the last frame that
// starts at or above its content top (the first frame when none does).
std::vector<std::optional<float>> page_tops_of(std::span<const BlockLayout> blocks, std::span<const PageFrame> frames);

}  // namespace voru
