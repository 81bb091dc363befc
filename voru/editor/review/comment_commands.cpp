/*
 * Keeps a document's comments in step between two places: the package parts that hold their text
 * and replies, and the marks in the body that show where each one is anchored. Posting and
 * replying first add the comment to the parts, which yields the XML of its marks, and then share
 * one helper that puts those marks into the body and commits. Deleting goes the same way round:
 * the parts are rewritten first, then the marks of the ids that were really removed are stripped
 * block by block. Replying and moving the caret both rely on the same search for a comment's
 * reference run.
 */
#include "voru/editor/review/comment_commands.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/review/comment_ranges.hpp"
#include "docx/review/comment_writing.hpp"
#include "docx/review/comments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <iterator>
#include <set>

namespace voru {

namespace {

// The comments text without the first w:comment child of w:comments whose w:id is
// `id`; none when there is no such child.
std::optional<std::string> without_comment(std::string_view text, std::string_view id) {
    const auto root = docx::find_element_span(text, "w:comments");
    if (!root) return std::nullopt;
    // Child offsets count from the start of this element, not of the whole text, so the erase
    // below adds the root's start back.
    const std::string_view element = text.substr(root->start, root->end - root->start);
    for (const docx::ChildElement& child : docx::child_elements(element)) {
        if (child.name != "w:comment") continue;
        const std::string_view tag = docx::start_tag_of(element.substr(child.start));
        // A comment without w:id compares unequal to every id and is passed over.
        if (docx::attribute_value(tag, "w:id") != id) continue;
        std::string result(text);
        result.erase(root->start + child.start, child.end - child.start);
        return result;
    }
    return std::nullopt;
}

// The extended text without its first entry for the paragraph id `para_id`; none when no entry
// matches. Entries that cannot be read as an extension are skipped. The spans here index `text`
// itself, so no root offset is added as in without_comment.
std::optional<std::string> without_comment_ex(std::string_view text, std::string_view para_id) {
    for (const docx::CommentExSpan& span : docx::parse_comments_extended(text)) {
        const auto extension = docx::comment_extension(span.tag);
        if (!extension || extension->para_id != para_id) continue;
        std::string result(text);
        result.erase(span.start, span.end - span.start);
        return result;
    }
    return std::nullopt;
}

// Removes one mark. A reference run that holds more than its properties and the
// reference (text typed into the same run) loses only the reference element.
std::string without_mark(std::string_view xml, const docx::CommentMark& mark) {
    std::string result(xml);
    const std::string_view span = xml.substr(mark.start, mark.end - mark.start);
    // A reference mark may span its whole run. Only then are the run's children examined, since
    // erasing the run would take any other content along.
    if (mark.kind == docx::CommentMarkKind::Reference && span.starts_with("<w:r")) {
        const auto children = docx::child_elements(span);
        const bool others = std::ranges::any_of(children, [](const docx::ChildElement& child) {
            return child.name != "w:rPr" && child.name != "w:commentReference";
        });
        const std::size_t reference = span.find("<w:commentReference");
        if (others && reference != std::string_view::npos) {
            const std::size_t close = span.find("/>", reference);
            if (close != std::string_view::npos) {
                // `reference` and `close` count from the start of the span, so the mark's own
                // start is added to reach the position in `xml`; the 2 covers the slash and
                // bracket that end the element.
                result.erase(mark.start + reference, close + 2 - reference);
                return result;
            }
        }
    }
    result.erase(mark.start, mark.end - mark.start);
    return result;
}

// The author, initials and time a new comment or reply is written with; an empty
// author name is taken from the system and kept.
struct Authorship {
    std::string author;
    std::string initials;
    std::string date;
};

Authorship authorship(Editor& editor) {
    // This must come first: both the initials worked out below and the returned author read the
    // name it may fill in.
    editor.set_author_from_account();
    // Initials of nothing but white space count as missing and are derived from the name.
    std::string initials(docx::trim_white_space(editor.initials()));
    if (initials.empty()) initials = docx::initials_from_name(editor.author_name());
    return {editor.author_name(), std::move(initials), utc_timestamp()};
}

// Puts a new comment's marks into the body: the range end at `end` with the reference
// run just after it, and the range start at `start`. Each goes in before whatever
// already stands at its offset, so the later ones go in first and the offsets hold.
void insert_comment_marks(EditTransaction& edit, const docx::CommentInsert& marks, Pos start, Pos end) {
    // The marks and the comment's text name these styles: a document without them gets
    // the built-in ones, in a styles part of its own when it has none, in the same undo step.
    docx::define_builtin_styles(edit.document(), {"CommentReference", "CommentText"});
    auto& blocks = edit.body().blocks;
    // With start and end both at offset 5, the reference goes in first, the range end lands before
    // it and the range start before that, so the text reads start, end, reference. In any other
    // order of these calls the marks of an empty range would come out the wrong way round.
    docx::Body::insert_run_xml(blocks, end.block, end.at, marks.reference_xml);
    docx::Body::insert_run_xml(blocks, end.block, end.at, marks.range_end_xml);
    docx::Body::insert_run_xml(blocks, start.block, start.at, marks.range_start_xml);
    edit.parts_changed();
    edit.commit(kKeepCaretFormatAndCells);
}

}  // namespace

void post_comment(Editor& editor, std::string_view text) {
    if (!detail::caret_outside_cells(editor)) return;
    const Place start = editor.selection()->start();
    const Place end = editor.selection()->end();
    const docx::Body& body = editor.document().body;
    // Both ends are tested before a transaction is opened, so a refusal leaves nothing but the
    // status message.
    if (!paragraph_length(body, start.pos.block) || !paragraph_length(body, end.pos.block)) {
        editor.set_status(kCommentNotEditable);
        return;
    }
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Comment, UndoScope::BodyAndParts);
    if (!edit) return;
    const Authorship by = authorship(editor);
    // The parts come first because the result carries the XML of the marks. On failure no mark has
    // gone into the body yet.
    const auto added = docx::add_comment(edit->document(), {by.author, by.initials, by.date, text});
    if (!added) {
        editor.set_status(added.error());
        return;
    }
    insert_comment_marks(*edit, *added, start.pos, end.pos);
}

void reply_to_comment(Editor& editor, std::string_view id, std::string_view text) {
    const auto reference = find_comment_reference(editor, id);
    if (!reference) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Comment, UndoScope::BodyAndParts);
    if (!edit) return;
    const Authorship by = authorship(editor);
    const auto added = docx::reply_to_comment(edit->document(), id, {by.author, by.initials, by.date, text});
    // The result has two layers: an empty outer one ends the reply without a message, while an
    // inner failure has a text for the status line. Both must be ruled out before the double
    // dereference below.
    if (!added) return;
    if (!*added) {
        editor.set_status(added->error());
        return;
    }
    // Start and end are the same place, so the reply's range covers no text of its own.
    const Pos at{reference->first, reference->second};
    insert_comment_marks(*edit, **added, at, at);
}

void set_comment_resolved(Editor& editor, std::string_view id, bool done) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Comment, UndoScope::None);
    if (!edit) return;
    const std::vector<docx::Comment> comments = docx::comments(editor.document());
    const auto comment = std::ranges::find(comments, id, &docx::Comment::id);
    // The done state is stored under the comment's paragraph id, so a comment that has none cannot
    // be marked and the call ends here.
    if (comment == comments.end() || !comment->para_id) return;
    if (auto set = docx::set_comment_done(edit->document(), *comment->para_id, done); !set) {
        editor.set_status(set.error());
        return;
    }
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

std::optional<std::pair<std::size_t, std::size_t>> find_comment_reference(const Editor& editor, std::string_view id) {
    // The closing quote belongs to the needle: without it, a search for id 1 would also stop at id
    // 12.
    const std::string needle = R"(w:commentReference w:id=")" + std::string(id) + '"';
    const auto& blocks = editor.document().body.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (const docx::RawRun& run : docx::raw_runs_with_offsets(blocks, i))
            if (run.xml.find(needle) != std::string_view::npos) return std::pair{i, run.offset};
    return std::nullopt;
}

void go_to_comment(Editor& editor, bool forward) {
    std::vector<std::pair<std::size_t, std::size_t>> anchors;
    // Comments whose reference is not found in a body paragraph give no anchor and are never
    // visited.
    for (const docx::Comment& comment : docx::comments(editor.document()))
        if (auto anchor = find_comment_reference(editor, comment.id)) anchors.push_back(*anchor);
    if (anchors.empty()) return;
    // Pairs sort by block and then by offset, which is the text order the two binary searches
    // below depend on.
    std::ranges::sort(anchors);
    std::optional<std::pair<std::size_t, std::size_t>> key;
    if (editor.selection()) key = std::pair{caret_top_block(editor), editor.selection()->focus.pos.at};
    // This is the wrapped target, kept when there is no selection or nothing lies beyond the
    // caret. With anchors (1,4), (3,0) and (3,9) and the caret at (3,0), forward gives (3,9) and
    // backward (1,4); from (3,9), forward wraps to (1,4).
    std::pair<std::size_t, std::size_t> target = forward ? anchors.front() : anchors.back();
    if (key) {
        if (forward) {
            // The upper bound skips an anchor equal to the caret's place; otherwise a second call
            // would stay on the same comment.
            if (const auto next = std::ranges::upper_bound(anchors, *key); next != anchors.end()) target = *next;
        } else if (const auto next = std::ranges::lower_bound(anchors, *key); next != anchors.begin()) {
            target = *std::prev(next);
        }
    }
    jump_caret(editor, Place{std::nullopt, {target.first, target.second}});
}

std::vector<std::pair<std::size_t, std::string>> blocks_without_comment_marks(const Editor& editor,
                                                                              const std::vector<std::string>& ids) {
    std::vector<std::pair<std::size_t, std::string>> changed;
    const docx::Body& body = editor.document().body;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const std::string original = body.block_xml(i);
        std::string xml = original;
        for (const std::string& id : ids) {
            // The marks are read anew after each removal because every erase shifts the offsets
            // behind it. The loop ends when no mark of the id is left, or when a removal changes
            // nothing, which would otherwise repeat forever.
            while (true) {
                const auto marks = docx::comment_ranges(xml);
                const auto mark = std::ranges::find(marks, id, &docx::CommentMark::id);
                if (mark == marks.end()) break;
                std::string next = without_mark(xml, *mark);
                if (next == xml) break;
                xml = std::move(next);
            }
        }
        if (xml != original) changed.emplace_back(i, std::move(xml));
    }
    return changed;
}

void delete_comment(Editor& editor, std::string_view id) {
    if (!may_edit(editor, EditKind::Comment)) return;
    // The comment parts change with the body, so that undo brings the comments back.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Comment, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::Package& package = edit->document().package;
    const std::string comments_type = docx::comments_relationship_type();
    std::string comments_text = docx::related_part_text(package, comments_type);
    std::string extended_text = docx::related_part_text(package, docx::comments_extended_relationship_type);
    const std::vector<docx::Comment> comments = docx::parse_comments(comments_text, extended_text);

    std::set<std::string, std::less<>> doomed{std::string(id)};
    // Replies may be listed before their parents, so the passes repeat until one adds nothing. If
    // C answers B, B answers A and the list runs C, B, A, deleting A adds B in the first pass and
    // C in the second; the third ends the loop. Only a newly inserted id counts as growth, so
    // parents that form a circle end it too.
    for (bool grew = true; grew;) {
        grew = false;
        for (const docx::Comment& comment : comments)
            if (comment.parent && doomed.contains(*comment.parent) && doomed.insert(comment.id).second) grew = true;
    }

    std::vector<std::string> deleted;
    for (const docx::Comment& comment : comments) {
        if (!doomed.contains(comment.id)) continue;
        // Each removal takes the first element with this id, so comments that share an id are
        // removed one per turn. Only ids really found go into `deleted`, which later decides whose
        // marks leave the body.
        if (auto text = without_comment(comments_text, comment.id)) {
            comments_text = std::move(*text);
            deleted.push_back(comment.id);
        }
        if (comment.para_id)
            if (auto text = without_comment_ex(extended_text, *comment.para_id)) extended_text = std::move(*text);
    }
    edit->parts_changed();
    // An unknown id ends here, before any part is written or the body is touched.
    if (deleted.empty()) return;

    // A failure here still stops the deletion before the body loses a mark.
    if (auto written = docx::write_related_part(package, comments_type, "comments.xml", docx::comments_content_type,
                                                comments_text, "comments");
        !written) {
        editor.set_status(written.error());
        return;
    }
    // By now the comments part is already written, so a failure in the extended part does not stop
    // the deletion; its message is handed to the commit. A package without an extended part is not
    // given one.
    std::optional<std::string> problem;
    if (docx::related_part_name(package, docx::comments_extended_relationship_type))
        if (auto written =
                docx::write_related_part(package, docx::comments_extended_relationship_type, "commentsExtended.xml",
                                         docx::comments_extended_content_type, extended_text, "commentsEx");
            !written)
            problem = written.error();

    // Nothing above has changed the body, and whole blocks are replaced one for one, so the block
    // indices stay valid.
    if (const auto blocks = blocks_without_comment_marks(editor, deleted); !blocks.empty())
        edit->body().replace_blocks_xml(blocks);
    edit->commit(kKeepCaretFormatAndCells, std::move(problem));
}

}  // namespace voru
