#pragma once
// What body layout keeps of each block between two layouts: the block's resolved
// paragraph properties, its note references, its lines and its table, each with what
// it was built from. A block is known by its pointer, and the entry holds that pointer,
// so an edit (which copies a shared block before changing it) always makes a new entry,
// and only the edited paragraph is laid out again.
//
// Everything else the lines depend on is either part of an entry's key (properties,
// width, exclusions, note labels, list marker) or checked once per layout: the styles
// and the view flags. When either changed, every entry is dropped.
//
// Beside the entries it keeps what the whole document's layout reads once: the parsed
// package parts, and the footnotes and endnotes laid out.

#include "docx/body/body.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/notes/notes.hpp"
#include "docx/package/package.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/styles.hpp"
#include "platform/galley.hpp"
#include "voru/layout/body/note_references.hpp"
#include "voru/layout/body/notes_layout.hpp"
#include "voru/layout/compact/known_list.hpp"
#include "voru/layout/compact/rare_list.hpp"
#include "voru/layout/objects/text_box_layout.hpp"
#include "voru/layout/session/view_flags.hpp"
#include "voru/layout/tables/table_layout.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/list_markers.hpp"
#include "voru/layout/text/paragraph_lines.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace voru {


struct InlineTextBox {
    std::size_t char_index = 0;
    std::shared_ptr<const TextBoxLayout> layout;
};

// What a paragraph's lines were built from, beyond the block itself: the galleys the
// lines hold, which keep the inputs they are made again from (its properties, those
// LineMemo::shared_props gave, its width and the exclusions of floats beside it), and
// the marks of its references, footnotes then endnotes (none where a reference has no
// mark), which most paragraphs do not have.
class LinesKey {
public:
    LinesKey() = default;  // none: the paragraph has no lines yet
    // `galleys` must live as long as the key: those the entry's lines hold.
    LinesKey(const ParagraphGalleys& galleys, std::vector<std::optional<std::string>> labels)
        : galleys_(&galleys), labels_(std::move(labels)) {}

    const docx::ParagraphProps* props() const { return galleys_ ? &galleys_->props() : nullptr; }
    bool matches(const docx::ParagraphProps& other_props, float other_width,
                 std::span<const FloatRect> other_exclusions,
                 std::span<const std::optional<std::string>> other_labels) const;

private:
    const ParagraphGalleys* galleys_ = nullptr;
    RareList<std::optional<std::string>> labels_;
};

// A paragraph's LinesKey, or none before its lines are built, in the room of the key.
class MaybeLinesKey {
public:
    MaybeLinesKey& operator=(LinesKey key) {
        key_ = std::move(key);
        return *this;
    }
    explicit operator bool() const { return key_.props() != nullptr; }
    const LinesKey* operator->() const { return &key_; }

private:
    LinesKey key_;
};

// A paragraph's list marker shaped in its own run format, and what it was shaped from.
struct MarkerMemo {
    ListMarker key;
    std::shared_ptr<const platform::Galley> galley;
    float space = 0;  // the width of a space in the marker's font
};

// A table's or a content control's layout, and what it was made from beyond the block.
struct TableMemo {
    float width = 0;
    CellListMarkers markers;  // the list markers its cells were laid out with
    std::vector<std::optional<std::string>> labels;  // and the marks of their note references
    std::shared_ptr<const TableLayout> layout;

    bool made_from(float other_width, const CellListMarkers& other_markers,
                   std::span<const std::optional<std::string>> other_labels) const {
        return width == other_width && markers == other_markers && std::ranges::equal(labels, other_labels);
    }
};

// What only some blocks have: pictures holding text, footnote references, a list
// marker, a table or a content control.
struct BlockExtras {
    std::vector<InlineTextBox> text_boxes;  // those of the entry's lines
    std::vector<HeldReference> footnote_references;  // the same
    // What a list paragraph's XML says, read once: whether a list level's indentation
    // governs it, and how many page and column breaks open its text.
    std::optional<bool> numbering_indent;
    std::optional<std::uint32_t> leading_breaks;
    std::unique_ptr<const MarkerMemo> marker;
    std::unique_ptr<const TableMemo> table;
    std::optional<FootnoteRows> footnote_rows;  // of the table or the content control
    // The blocks inside a content control, read once; null when they do not read.
    std::optional<std::shared_ptr<const docx::Body>> control_body;
};

// Blocks keep what only some of them have apart, and share their paragraph properties
// with every other block that has the same ones: the memo holds those, as long as an
// entry names them.
struct BlockMemo {
    docx::BlockPtr block;  // held, so that its address is never reused while the entry lives
    const docx::ParagraphProps* props = nullptr;  // resolved from the styles, before any list marker
    KnownList<docx::NoteRef> footnote_refs;
    KnownList<docx::NoteRef> endnote_refs;
    MaybeLinesKey lines_key;
    ParagraphLines lines;
    std::unique_ptr<BlockExtras> extras;  // null for most paragraphs
    std::uint32_t position = 0;  // the block's index in the last layout that used the entry
    static constexpr unsigned kPassBits = 27;
    // That layout, counted modulo 2^kPassBits: the entries a layout does not use are
    // dropped at its end, so no entry lives long enough to see its count come round.
    std::uint32_t pass : kPassBits = 0;
    bool repeated : 1 = false;  // the block stands at more than one index of that layout

private:
    // Read by drop_cap and anchors, below; beside the bits above, in the same word.
    bool drop_cap_known_ : 1 = false;
    bool drop_cap_ : 1 = false;
    bool anchors_known_ : 1 = false;
    bool anchors_ : 1 = false;

public:
    // What the block's own XML says, read once by `read`: whether its w:framePr makes a
    // drop cap, and whether it anchors a drawing.
    template <typename Read>
    bool drop_cap(const Read& read) {
        if (!drop_cap_known_) {
            drop_cap_ = read();
            drop_cap_known_ = true;
        }
        return drop_cap_;
    }
    template <typename Read>
    bool anchors(const Read& read) {
        if (!anchors_known_) {
            anchors_ = read();
            anchors_known_ = true;
        }
        return anchors_;
    }

    // The extras, made where there are none yet.
    BlockExtras& own_extras() {
        if (!extras) extras = std::make_unique<BlockExtras>();
        return *extras;
    }
    const TableMemo* table() const { return extras ? extras->table.get() : nullptr; }
    const MarkerMemo* marker() const { return extras ? extras->marker.get() : nullptr; }
};

// The package parts a layout reads, read and parsed again only when the package
// changed: another archive, or other parts set anew. A body edit changes neither.
class PartReads {
public:
    // Brings the reads up to date with `package`.
    void refresh(const docx::Package& package);
    // Changes whenever the reads are made again.
    std::uint64_t generation() const { return generation_; }
    const std::string& settings() const { return settings_; }
    const docx::Numbering& numbering() const { return numbering_; }
    bool no_leading() const { return no_leading_; }  // w:noLeading
    bool spacing_adds() const { return spacing_adds_; }  // w:doNotUseHTMLParagraphAutoSpacing

private:
    std::optional<docx::SharedBytes> archive_;  // held, so that no other archive takes its address
    std::vector<docx::PartOverride> overrides_;
    std::uint64_t generation_ = 0;
    std::string settings_;
    docx::Numbering numbering_;
    bool no_leading_ = false;
    bool spacing_adds_ = false;
};

// A notes layout and what it was made from besides the reads and the styles.
struct NotesMemo {
    std::uint64_t reads = 0;  // PartReads::generation
    float width = 0;
    std::vector<NoteLabel> labels;
    std::shared_ptr<const NotesLayout> layout;
};

// What the last whole body layout read of the document; in body_layout.cpp.
struct BodyBasis;

class LineMemo {
public:
    // Whether the entries hold for these styles and view flags: those of the last layout.
    bool keeps(const docx::Styles& styles, const ViewFlags& view) const;
    // Starts a layout of a body of `blocks` blocks: drops every entry when the styles or
    // the view flags that shape text differ from the last layout's.
    void begin(const docx::Styles& styles, const ViewFlags& view, std::size_t blocks);
    // The entry of the block at `index` of the body, new when the block is not known.
    // Blocks are looked for first where the last layout had them, give or take the
    // blocks inserted or removed before them since.
    BlockMemo& entry(const docx::BlockPtr& block, std::size_t index);
    // Ends a layout: drops the entries of blocks it did not use.
    void end();
    // Outside a layout: `blocks` took the place of the `count` blocks from `first` on of
    // the last layout. Their entries go unless their blocks stand elsewhere too; the
    // entries of `blocks` are returned in order.
    std::vector<BlockMemo*> renew(std::size_t first, std::size_t count, std::span<const docx::BlockPtr> blocks);

    // Set by each whole body layout; none before the first.
    std::shared_ptr<BodyBasis> basis;
    // What the entries' lines are made from beside their own inputs: one copy for every
    // layout until the styles or the view change. Asked before lines are broken on threads.
    std::shared_ptr<const LineBasis> line_basis(const LayoutSession& session, const docx::Styles& styles);

    PartReads& reads() { return reads_; }

    // Paragraph properties equal to `props`, shared with every block of the layout that
    // has the same ones; the memo holds them while an entry names them (as its props or
    // in its lines key) and at least until the end of the next layout, and whoever keeps
    // the pointer given holds them too. Any thread may ask.
    std::shared_ptr<const docx::ParagraphProps> shared_props(const docx::ParagraphProps& props);

    // The kind's notes laid out by `lay_out`, or those of the last call when the reads,
    // the styles, the view, the width and the labels are the same.
    template <typename LayOut>
    std::shared_ptr<const NotesLayout> notes(docx::NoteKind kind, float width, std::span<const NoteLabel> labels,
                                             const LayOut& lay_out) {
        std::optional<NotesMemo>& memo = kind == docx::NoteKind::Footnote ? footnotes_ : endnotes_;
        if (!memo || !same_notes(*memo, width, labels)) {
            memo = NotesMemo{reads_.generation(),
                             width,
                             {labels.begin(), labels.end()},
                             std::make_shared<const NotesLayout>(lay_out())};
        }
        return memo->layout;
    }

    // Paragraph and table layouts actually run, for tests and benches.
    std::uint64_t built() const { return built_.load(std::memory_order_relaxed); }
    void count_built() { built_.fetch_add(1, std::memory_order_relaxed); }

private:
    bool same_notes(const NotesMemo& memo, float width, std::span<const NoteLabel> labels) const;

    std::unordered_map<const docx::Block*, BlockMemo> entries_;
    std::vector<BlockMemo*> order_;  // the last layout's entries by block index
    std::vector<BlockMemo*> next_order_;  // the same for the layout running
    std::ptrdiff_t shift_ = 0;  // where the last block found was in order_, less its index
    std::size_t used_ = 0;  // entries the running layout used
    PartReads reads_;
    std::optional<NotesMemo> footnotes_;
    std::optional<NotesMemo> endnotes_;
    std::optional<std::vector<docx::Style>> styles_;
    std::string default_rpr_;
    std::string default_ppr_;
    std::optional<ViewFlags> view_;
    std::shared_ptr<const LineBasis> line_basis_;
    std::uint32_t pass_ = 0;
    std::atomic<std::uint64_t> built_{0};  // counted by every thread that breaks lines
    std::mutex props_lock_;
    // The properties shared_props gave, by their hash; dropped when no entry names them.
    std::unordered_multimap<std::size_t, std::shared_ptr<const docx::ParagraphProps>> props_;
};

}  // namespace voru
