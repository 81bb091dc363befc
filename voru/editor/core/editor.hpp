#pragma once
// The state of one open document: the document itself, the caret and selection, the
// undo history, authorship and protection.

#include "docx/document/document.hpp"
#include "docx/merge/merge_state.hpp"
#include "docx/package/settings_protection.hpp"
#include "docx/sections/page_borders.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/run_props.hpp"
#include "docx/styles/run_toggle.hpp"
#include "platform/process.hpp"
#include "voru/editor/core/clipboard.hpp"
#include "voru/editor/core/edit_transaction.hpp"
#include "voru/editor/core/undo.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/editor/places/table_part.hpp"
#include "voru/editor/text/autocorrect_switches.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

// Formatting chosen at a collapsed caret, for the next text typed there: the changes
// in the order they were chosen, each already checked.
struct PendingFormat {
    Place place;
    std::vector<docx::RunFormatChange> changes{};
};

// A body paragraph whose number lost the clause above it, and the numId of that
// clause's list (found by the numbering check in voru/editor/lists).
struct NumberingFinding {
    std::size_t block = 0;
    std::string clause_num_id;
    bool operator==(const NumberingFinding&) const = default;
};

// The letter a merge preview kept while it showed recipients: its body, and that
// body's text.
struct KeptLetter {
    std::optional<docx::Body> body;
    std::optional<std::string> text;
};

// The numbering check's findings, kept for the revision they were made at.
struct NumberingCheckCache {
    bool busy = false;  // set while they are read or rebuilt
    std::optional<std::uint64_t> revision;
    std::vector<NumberingFinding> findings;
    std::uint64_t rebuilds = 0;  // how often they were made afresh
};

namespace test {
struct EditorInternals;
}
struct WritableDocument;

class Editor {
public:
    explicit Editor(docx::Document opened) : document_(std::move(opened)) {}

    // Document and identity. Edits change the document through an edit transaction or
    // the editor's own operations; everyone else reads it.
    const docx::Document& document() const { return document_; }
    // The name the window shows, and the file's path: none for a document never saved.
    const std::string& display_name() const { return display_name_; }
    const std::optional<std::string>& path() const { return path_; }
    // After the document was written to a file of its choosing: it is that file now.
    void saved_as(std::string path, std::string display_name);
    // A document with no file of its own takes another name.
    void rename_document(std::string display_name);
    // Tells documents apart for the life of the process: given when the editor is made,
    // never reused.
    std::uint64_t document_id() const { return document_id_; }
    // Rises with every change to the document; layout and AutoSave key on it.
    std::uint64_t revision() const { return revision_; }
    // Parts other than the main text changed since the last save.
    bool unsaved_parts() const { return unsaved_parts_; }
    // Whether the body differs from the source text it was read from or saved as. Finding
    // out compares every block, too much for every frame: the answer is kept for the
    // revision and the source it was found at.
    bool body_changed() const;

    // Selection and typing.
    const std::optional<Selection>& selection() const { return selection_; }
    // A range of cells of one table, selected whole.
    const std::optional<CellRangeSelection>& cell_range() const { return cell_range_; }
    // The input method's text being composed at the caret, not yet in the document.
    const std::optional<std::string>& composition_text() const { return composition_text_; }
    // Shows `text` as the text being composed; empty text ends the composing.
    void compose(std::string_view text);
    void end_composition();
    // The x the caret keeps while Up and Down move it from line to line.
    std::optional<float> preferred_caret_x() const { return preferred_caret_x_; }
    void keep_caret_x(float x);
    // The next Up or Down starts from where the caret is.
    void forget_caret_x();
    // The paragraph of the last typing or deleting step: typing there continues it.
    const std::optional<ParagraphAddress>& typing_marker() const { return typing_marker_; }
    // Formatting chosen at the collapsed caret for the next text typed there.
    const std::optional<PendingFormat>& pending_format() const { return pending_format_; }

    // History, oldest first.
    const std::deque<Snapshot>& undo_stack() const { return undo_stack_; }
    const std::deque<Snapshot>& redo_stack() const { return redo_stack_; }
    // How many steps the history keeps.
    std::size_t undo_limit() const { return undo_limit_; }

    // Authoring and protection.
    // The user's name and initials, which tracked changes and comments carry.
    const std::string& author_name() const { return author_name_; }
    const std::string& initials() const { return initials_; }
    void set_author_name(std::string name);
    void set_initials(std::string initials);
    // When no author name is set, the name the system knows the user by becomes it.
    void set_author_from_account();
    // Whether changes are tracked, as the settings say (see settings_changed).
    bool tracking() const { return tracking_; }

    // Clipboard and formatting.
    const std::deque<std::string>& clipboard_history() const { return clipboard_history_; }  // newest first, at most 24
    const std::optional<CopiedSelection>& copied_selection() const { return copied_selection_; }
    void clear_clipboard_history();
    // Whether Find matches whole words only.
    bool find_whole_words() const { return find_whole_words_; }
    void set_find_whole_words(bool whole_words);
    // The run formatting picked up (a w:rPr) for the next selection; pick_up_format sets it.
    const std::optional<std::string>& format_painter() const { return format_painter_; }
    void drop_format_painter();
    // The line the border commands draw, as last chosen.
    const docx::BorderSpec& border_line() const { return border_line_; }
    void choose_border_line(const docx::BorderSpec& line);

    // The sentence the status bar shows about the last command; none when it has none.
    const std::optional<std::string>& status_message() const { return status_message_; }
    void set_status(std::optional<std::string> sentence);
    void clear_status();
    // The sentence, taken away from the status bar.
    std::optional<std::string> take_status();
    // The numbering check's findings at this revision: the ones made before, or made
    // afresh by `find` when the document changed since (numbering_check.hpp asks).
    std::vector<NumberingFinding> numbering_findings(std::vector<NumberingFinding> (*find)(const docx::Document&));

    // The document's mail merge (voru/mailmerge: its commands, and this state in mail_merge_state.cpp).
    const docx::MergeState& mail_merge() const { return mail_merge_; }
    // The kind of document the merge makes; Normal when the document is no merge.
    void set_merge_document_type(docx::MergeDocumentType type);
    // A recipient list becomes the merge's: its columns are matched to the address
    // fields afresh, and a document that was no merge becomes letters.
    void use_recipients(docx::Recipients recipients);
    // The recipient list's own tools (recipient_tools.hpp); nothing without a list.
    void sort_recipients(std::size_t column);
    void tick_recipients_where(std::size_t column, std::string_view value);
    void tick_recipient(std::size_t row, bool ticked);
    void tick_every_recipient();
    // The address field takes its value from the column of that heading; none leaves
    // it unmatched.
    void match_merge_field(std::uint8_t field, std::optional<std::string> heading);
    // The recipient row the preview shows.
    void preview_recipient(std::size_t row);
    // The preview goes on: the letter is kept while the body shows recipients' rows.
    void keep_letter(docx::Body body, std::string text);
    // The preview goes off: the kept letter, given back and no longer kept.
    KeptLetter release_kept_letter();
    // Swaps the kept letter's body with the document's: saving during the preview
    // writes the letter.
    void swap_kept_letter();
    // The merge is forgotten: the document is no merge again.
    void leave_mail_merge();

    // Rises each time a command puts the caret where the user may not be looking (a
    // found comment, note, heading or match), each edit that leaves the caret elsewhere
    // than it found it, and each undo and redo: the page view then brings it into sight.
    std::uint64_t caret_jumps() const { return caret_jumps_; }
    // Whether the document is saved to its file by itself.
    bool autosave() const { return autosave_; }
    void set_autosave(bool on);
    // The AutoCorrect switches typing follows.
    const AutoCorrectSwitches& autocorrect() const { return autocorrect_; }
    void set_autocorrect(const AutoCorrectSwitches& switches);
    void set_autocorrect(AutoCorrectSwitch which, bool on);

    // Read aloud: the speech program, an absolute path, and the child speaking now.
    const std::string& speech_program() const { return speech_program_; }
    void set_speech_program(std::string program);
    const std::optional<platform::ChildProcess>& read_aloud_child() const { return read_aloud_child_; }

    // Opens a file's bytes; the error is the sentence the user is shown.
    static std::expected<Editor, std::string> open(std::vector<std::uint8_t> bytes, std::optional<std::string> path,
                                                   std::string display_name);

    // The editing restriction the document enforces now, as last read from its
    // settings (see settings_changed).
    docx::DocumentProtection enforced_protection() const { return protection_; }
    // Whether typing is refused now: the page view's keyboard stays off while it is.
    // The same check as every edit makes (protection.hpp).
    bool editing_blocked() const;
    // After a change to the settings part: marks the parts unsaved, raises the
    // revision and reads the restriction and change tracking afresh.
    void settings_changed();
    // After a change to a part beside the main text made outside an edit transaction:
    // marks the parts unsaved.
    void parts_changed();
    // The body shows another text outside the undo history, as the mail merge preview
    // does with a recipient's letter and with the letter it puts back: the caret is
    // kept inside the text now shown and the revision rises. A text that does not read
    // leaves the body as it was (false).
    [[nodiscard]] bool show_body_xml(std::string_view xml);
    void show_body(docx::Body body);
    // After the document was written to its file: no part is left unsaved, typing
    // begins a new step and the selection is kept within the text as written.
    void mark_saved();
    // The bytes of the document saved as a package; once they are made the document
    // continues from them (docx::Document::save_to_bytes). A failure changes nothing.
    std::expected<docx::SharedBytes, docx::DocxError> save_to_bytes();
    // Saves the document through `write`, which is given the saved package's bytes: once
    // they are written the document continues from them; when they cannot be made or
    // written it stays as it was, still unsaved, and the error is the sentence for the user.
    using WriteBytes = std::function<std::expected<void, std::string>(const std::vector<std::uint8_t>&)>;
    std::expected<void, std::string> save_with(const WriteBytes& write);

    // Selection (places.cpp has the value lookups).
    // The selection with both ends in paragraphs that exist and its text kept in one
    // container: it never leaves its anchor's cell, and a drag from the body into a
    // table goes past the table.
    Selection normalize_selection(const Selection& selection) const;
    void set_caret(const Place& place, bool extend);
    // The selection becomes `selection`, normalised, with no cell range; the typing
    // marker and the pending format of the old caret go.
    void select(const Selection& selection);
    // The same without normalising, for a selection the caller has placed: a found match
    // in a paragraph kept as written, which normalising would move out, stays there to
    // be seen (edits refuse it).
    void select_exactly(const Selection& selection);
    // Moves the selection to `selection` as given and changes nothing else: for a command
    // that places the caret within its own edit, whose typing step, cell range and
    // pending format stay as the edit left them.
    void place_selection(const Selection& selection);
    // Keeps the selection within the document after a change to it: normalised, and
    // nothing else changes.
    void fit_selection();
    // No selection and no caret; nothing else changes.
    void clear_selection();
    // Selects a range of cells of one table, as a drag from cell to cell does: the
    // caret goes to the start of the focus cell.
    void select_cells(const CellRangeSelection& range);
    // Keeps the selection and the cell range on the text they were on after `added`
    // blocks went into the body before block `target`.
    void shift_selection(std::size_t target, std::size_t added);
    // select and select_exactly for a command that puts the caret where the user may not
    // be looking: each counts a caret jump.
    void jump_to(const Selection& selection);
    void jump_exactly_to(const Selection& selection);
    // The whole body, or the whole cell when the caret is in a cell.
    void select_all();
    // The paragraphs from the selection's start to its end in the focus's container.
    std::vector<std::size_t> selected_paragraph_indices() const;
    struct SelectedRange {
        ParagraphAddress paragraph;
        std::size_t from = 0;
        std::size_t to = 0;
    };
    // The selected characters of each selected paragraph; with a range of cells, every
    // paragraph of each of its cells, whole. What formatting commands change.
    std::vector<SelectedRange> selection_ranges() const;
    // The same one at a time, in order, until `visit` gives false (then false): the
    // ribbon's questions stop at the first answer without listing a long selection.
    bool visit_selection_ranges(const std::function<bool(const SelectedRange&)>& visit) const;

    // Paragraph styles (paragraph_styles.cpp).
    // Heading 1 to 9 on the selected paragraphs, the built-in style added first when
    // the document lacks it (one undo step takes both away).
    void apply_heading_style(unsigned level);
    // A new custom paragraph style with the selection's formatting, applied to the
    // selected paragraphs.
    void new_style_from_selection(std::string_view name);
    // The caret paragraph's w:pPr and the selection's w:rPr as a style would take them
    // (no style, list, section or change marks); empty text for either when none is left.
    std::pair<std::string, std::string> caret_formatting_for_style() const;
    // The style id (as written) of the block at the selection start.
    std::optional<std::string> start_block_properties() const;
    // Moves every body paragraph of style `from` to style `to`, keeping its list numbering.
    void apply_paragraph_style(std::string_view from, std::string_view to);

    // Paragraph formatting of the selected paragraphs (paragraph_formatting.cpp).
    // Alignment codes: 0 left, 1 centred, 2 right, 3 justified; any other code does nothing.
    void set_alignment(std::uint8_t code);
    // The alignment code of the first selected paragraph; 255 when there is none.
    std::uint8_t caret_alignment() const;
    // Removes the runs' and the paragraphs' direct formatting, keeping the paragraph
    // style, list and section break; one undo step whenever there is a selection. At
    // a collapsed caret the runs keep their formatting.
    void clear_formatting();
    void set_line_spacing_single();
    void set_line_spacing_one_and_half();
    void set_line_spacing_double();
    // Takes the paragraph style off, so that the default paragraph style applies.
    void clear_paragraph_style();
    // 12 points before, or none when the first paragraph has some; every paragraph
    // gets the first one's space after.
    void toggle_space_before();
    // The first selected paragraph; null when there is none.
    const docx::Paragraph* first_selected_paragraph() const;
    // Its effective formatting, with the list level's indents when they govern it.
    std::optional<docx::ParagraphProps> resolved_paragraph_properties() const;
    // (block index, w:pPr text) of each selected paragraph, without its section break;
    // empty text when nothing is left.
    std::vector<std::pair<std::size_t, std::string>> selected_paragraph_properties() const;

    // Tables at the caret (tables_at_caret.cpp).
    // Tab (forward) or Shift+Tab in a cell: selects the next or previous cell's content;
    // Tab in the last cell adds a row.
    void tab_in_table(bool forward);
    void delete_table();
    // Selects the caret cell's row, column or the whole table as a range of cells, or the
    // cell's content (also for a row, column or table of one cell).
    void select_table_part(TablePart part);
    // Puts a table block's new XML in place of its table (the caller has taken the
    // undo step); the error is the sentence for the user when the XML does not read.
    std::expected<void, std::string> replace_table_xml(std::size_t block, std::string_view xml);
    // Clears the cell range and collapses the caret at the start of that cell of the
    // block's table, clamped to the nearest cell that exists.
    void put_caret_in_cell(std::size_t block, std::size_t row, std::size_t cell);

    // Clipboard and find (clipboard.cpp).
    // The plain text of the selection, paragraphs joined by LF; none when nothing is selected.
    std::optional<std::string> copy_text() const;
    // Copy and Cut: keeps the selected paragraphs with their formatting for a later paste.
    void remember_copied_selection();
    // Puts a copied text at the front of the history; blank text is not kept.
    void remember_clipboard_text(std::string_view text);
    // One undo step: the text with the formatting it was copied with when it is the
    // last copy's text, else as plain text in the formatting at the caret.
    std::expected<void, std::string> paste_text(std::string_view text);
    // The selected text when the selection lies in one paragraph; else empty.
    std::string selected_text() const;
    // Every occurrence in the body and its table cells, paragraphs kept as written
    // included and tracked deletions left out, in reading order, without overlaps.
    std::vector<FindMatch> find_text(std::string_view needle, bool match_case) const;

    // Undo (undo.cpp). Every editing command begins one transaction
    // (edit_transaction.hpp) before its first change and stops when it gets none: the
    // document's restriction is checked there (protection.hpp) and the refusal left as
    // the status message. A command that also changes parts beside the main text says
    // so, and undo then brings those parts back with the body; one that changes only
    // such parts and keeps no undo step says that instead (UndoScope::None).
    [[nodiscard]] std::optional<EditTransaction> begin_transaction(EditKind kind, UndoScope scope = UndoScope::Body);
    // The gate for ticking or unticking a check box (form_filling.cpp): while only forms
    // may be filled in, the fill is admitted and takes a step of its own that the next
    // keystroke does not continue; otherwise it is an untracked edit.
    [[nodiscard]] std::optional<EditTransaction> begin_form_fill();
    // The gate for a keystroke: typing, deleting, Enter and paste, an edit of `kind`
    // whose refusal is handed back. Its undo step is taken when it ends, so a keystroke
    // whose change fails rolls back (EditTransaction::roll_back) and leaves document and
    // history as they were. Typing or deleting in `paragraph` continues the last
    // keystroke's step while it stays there with a collapsed caret, and the commit leaves
    // the typing marker there for the next one; a keystroke without a paragraph (a join,
    // Enter, paste) takes a step of its own and leaves no marker.
    [[nodiscard]] std::expected<EditTransaction, std::string> begin_typing(
        EditKind kind, const std::optional<ParagraphAddress>& paragraph);
    // The same for typing or deleting in a text control of a form in `paragraph`
    // (form_filling.cpp): admitted while only forms may be filled in, else checked as
    // an untracked edit.
    [[nodiscard]] std::expected<EditTransaction, std::string> begin_form_typing(const ParagraphAddress& paragraph);
    void undo();
    void redo();
    // Undoes the last step and forgets it, leaving nothing to redo: for an edit that
    // failed after its step was taken.
    void take_back_step();
    // The newest undo step brings back a collapsed caret at `caret` rather than the
    // selection it was taken with.
    void set_undo_caret(const Place& caret);

    // Run formatting (run_formatting.cpp). Over a selection a change is one undo step;
    // at a collapsed caret it waits, without touching the document, for the next text
    // typed at that very place. A change holding a value that is not valid (a colour
    // that is not six hexadecimal digits) changes nothing.
    void apply_run_format(docx::RunFormatChange change);
    // Whether the flag is on for the whole selection (at a caret: what typing there
    // would get, pending formatting included).
    bool run_flag_active(docx::RunToggle flag) const;
    void toggle_run_flag(docx::RunToggle flag);
    // The Underline command of the button, the menu and Ctrl+U alike: double-underlined
    // text becomes single-underlined (one undo step); otherwise underline goes on or off.
    void toggle_underline();
    // Switches any w:rPr child element such as "w:caps" on (as an empty element) or off.
    void toggle_run_element(const std::string& name);
    // The w:rPr of the run at the selection's start; empty when there is none.
    std::string selection_run_properties() const;
    // The effective formatting at the selection's start, pending formatting included.
    std::optional<docx::RunProps> selection_format_state() const;
    void step_font_size(bool grow);
    // The format painter's pick-up: the w:rPr of the run at the selection's start.
    void pick_up_format();

    // Typing and deleting (typing.cpp). An error is the sentence for the user; an
    // empty one means nothing was done and there is nothing to say. A refused command
    // changes neither the document nor the undo history.
    std::expected<void, std::string> insert_text(std::string_view text);
    // Removes the selected text; where it began. Takes no undo step and leaves the
    // selection alone: its callers do both.
    std::expected<Place, std::string> delete_selection();
    // Backspace (forward false) and Delete, by character or by word; at a paragraph's
    // edge they join it with its neighbour.
    std::expected<void, std::string> delete_at_caret(bool forward, bool by_word);
    // Enter: one undo step, the selection deleted first.
    std::expected<void, std::string> split_paragraph();

    // Read aloud (editor/review/read_aloud.cpp). Stops the speech program when it is speaking; else
    // speaks the selected text, or without one the text from the caret's block to the
    // end. Never waits for the program.
    void toggle_read_aloud();
    // The shell's check each frame: whether the speech program still speaks. Once it
    // has exited it is let go. Never waits.
    bool poll_read_aloud();

private:
    friend class EditTransaction;
    friend struct test::EditorInternals;
    friend struct WritableDocument;

    docx::Document document_;
    std::optional<Selection> selection_;
    std::optional<ParagraphAddress> typing_marker_;
    std::optional<PendingFormat> pending_format_;
    bool unsaved_parts_ = false;
    std::optional<CellRangeSelection> cell_range_;
    std::deque<Snapshot> undo_stack_;
    std::deque<Snapshot> redo_stack_;
    std::size_t undo_limit_ = 100;
    std::deque<std::string> clipboard_history_;
    std::optional<CopiedSelection> copied_selection_;
    bool find_whole_words_ = false;
    bool tracking_ = false;
    std::optional<std::string> status_message_;
    NumberingCheckCache numbering_check_cache_;
    std::string speech_program_ = "/usr/bin/espeak-ng";
    std::optional<platform::ChildProcess> read_aloud_child_;
    std::string display_name_;
    std::optional<std::string> path_;
    std::uint64_t document_id_ = next_document_id();
    std::string author_name_;
    std::string initials_;
    std::optional<std::string> format_painter_;
    docx::BorderSpec border_line_{.colour = std::nullopt, .size = 4, .space = 1};
    docx::MergeState mail_merge_;
    bool autosave_ = true;
    AutoCorrectSwitches autocorrect_{true, true, true, true, true, true, true, true, true, true};

    static std::uint64_t next_document_id();
    std::uint64_t revision_ = 0;
    // body_changed's last answer, at a revision of the document over a source.
    struct BodyChangedMemo {
        std::uint64_t revision = 0;
        const void* source = nullptr;
        bool changed = false;
    };
    mutable std::optional<BodyChangedMemo> body_changed_;
    std::optional<std::string> composition_text_;
    std::optional<float> preferred_caret_x_;
    std::uint64_t caret_jumps_ = 0;

    // The writable block list of a place's cell part: the body, or the cell's body
    // ready for editing; none when the cell does not exist.
    CellBody body_at(const std::optional<CellRef>& cell);
    Snapshot capture(UndoScope scope) const;
    // The state now of what undoing or redoing `step` changes: the body, the selection
    // and the parts the step holds.
    Snapshot capture_reverse(const Snapshot& step) const;
    void restore_snapshot(const Snapshot& snapshot);
    // Puts back the parts as a step holds them, its change of the bookkeeping parts
    // entry by entry; styles are read afresh when their part is among them.
    void restore_parts(const PartsState& step);
    // Puts a state captured before a change of `kind` on the undo stack as a new step;
    // the revision is left to the transaction's end.
    void take_step(Snapshot before, EditKind kind);
    // Undo and redo of a step: refused, as its edit would be, under the restriction.
    bool may_restore(const Snapshot& snapshot);
    // begin_typing once admitted.
    EditTransaction begin_keystroke(EditKind kind, const std::optional<ParagraphAddress>& paragraph);
    // delete_selection within a keystroke: a refusal rolls the keystroke back.
    std::expected<Place, std::string> delete_selection_in(EditTransaction& keystroke);
    // Whether a keystroke in this paragraph continues the last typing step.
    bool continues_typing_step(const ParagraphAddress& paragraph) const;
    // The paragraph (in the container of the selection's start) and the run whose
    // w:rPr stands for the selection's formatting; `within_paragraph` prefers the
    // first run overlapping a selection that stays in one paragraph.
    struct StartRun {
        const docx::Paragraph* paragraph = nullptr;
        docx::Run run;
    };
    std::optional<StartRun> start_run(bool within_paragraph) const;
    // A collapsed selection at `place`, normalised.
    Selection caret_at(const Place& place) const;

    docx::DocumentProtection protection_ = docx::DocumentProtection::None;
};

// The next font size up or down the ladder of common sizes, in points.
float stepped_font_size(float points, bool grow);

// The user's name as the system knows it, for tracked changes and comments.
std::string system_author_name();
// The rule behind it: the account's full name, else its login name, else the USER
// variable, else "Author"; empty or invalid text counts as missing.
std::string author_name_from(std::optional<std::string> account_name, std::optional<std::string> user_variable);

// Tracked changes made from now on carry the author (the system's user name when none
// is set) and `timestamp`. The editing gate stamps every admitted edit while tracking.
void stamp_authorship(Editor& editor, std::string_view timestamp);

// The current time in UTC as w:date writes it: 2024-05-01T09:30:00Z.
std::string utc_timestamp();
std::string utc_timestamp(std::int64_t seconds_since_epoch);

}  // namespace voru
