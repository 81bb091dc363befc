/*
 * Finds tracked changes in WordprocessingML text and rewrites the text as if they were accepted or
 * rejected. list_changes walks the tokens with a stack of open elements and records each change as
 * byte offsets into the text it was given; resolve_change cuts, unwraps or restores at those
 * offsets and returns a new string. Offsets hold only for the text they were listed from, so
 * resolve_all_changes lists again after every step. When a paragraph loses its mark, it is joined
 * here if it lies inside the text; otherwise mark_removed leaves the join to the caller, who has
 * join_paragraph_xml for it.
 */
#include "docx/review/tracked_changes.hpp"

#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <algorithm>
#include <span>

namespace docx {

namespace {

// An element whose end tag has not been reached yet. The name is a view into the scanned text, and
// start is the offset of its start tag, from which element_end can find the whole span.
struct OpenElement {
    std::string_view name;
    std::size_t start = 0;
};

// The end is exclusive and must not lie before start: the unsigned difference would wrap and the
// slice would run to the end of the text.
std::string_view tracked_slice(std::string_view text, std::size_t start, std::size_t end) {
    return text.substr(start, end - start);
}

std::string remove_span(std::string_view text, std::size_t start, std::size_t end) {
    std::string out(text.substr(0, start));
    out.append(text.substr(end));
    return out;
}

std::string replace_span(std::string_view text, std::size_t start, std::size_t end, std::string_view with) {
    std::string out(text.substr(0, start));
    out.append(with).append(text.substr(end));
    return out;
}

// Attributes on the element's own tag do not count as content, so a properties element that has
// only attributes left is treated as empty and can be removed.
bool is_empty_element_content(std::string_view element) {
    return child_elements(element).empty() && trim_white_space(element_inner_xml(element)).empty();
}

// Deleted text and field instructions renamed to their live forms.
std::string restore_deleted(std::string_view content) {
    std::string out;
    std::size_t pos = 0;
    // Start and end tags must both be renamed for the result to stay well formed. Only the name is
    // swapped and everything between names is copied as it stands, so an attribute such as
    // xml:space="preserve" survives the change from w:delText to w:t.
    for (const XmlToken& token : xml_tokens(content)) {
        const bool tag = token.kind == XmlTokenKind::StartTag || token.kind == XmlTokenKind::EndTag ||
                         token.kind == XmlTokenKind::EmptyTag;
        if (!tag) continue;
        const std::string_view live = token.name == "w:delText"        ? "w:t"
                                      : token.name == "w:delInstrText" ? "w:instrText"
                                                                       : "";
        if (live.empty()) continue;
        // The pointer difference gives the name's offset because token names are views into
        // content. It would be meaningless if tokens held copies.
        const std::size_t name_at = static_cast<std::size_t>(token.name.data() - content.data());
        out.append(tracked_slice(content, pos, name_at)).append(live);
        pos = name_at + token.name.size();
    }
    out.append(content.substr(pos));
    return out;
}

// A formatting change rejected: its container gets the old properties back, keeping
// the revision marks (or mark and section properties) it holds.
std::string restore_properties(std::string_view xml, const TrackedChange& change) {
    // Returning the text unchanged is also what lets resolve_all_changes stop instead of trying
    // the same change again.
    if (!change.container) return std::string(xml);
    const bool run = change.kind == ChangeKind::RunFormat;
    const std::string_view name = run ? "w:rPr" : "w:pPr";
    const OrderTable order = run ? RPR_CHILD_ORDER : PPR_CHILD_ORDER;
    // These children are not part of the old formatting. Marks in w:rPr are revisions to be
    // resolved separately, and a paragraph's w:rPr and w:sectPr belong to its mark and section, so
    // rejecting a format change must not lose them.
    static constexpr std::string_view run_kept[] = {"w:ins", "w:del", "w:moveFrom", "w:moveTo"};
    static constexpr std::string_view paragraph_kept[] = {"w:rPr", "w:sectPr"};
    const std::span<const std::string_view> kept =
        run ? std::span<const std::string_view>(run_kept) : std::span<const std::string_view>(paragraph_kept);

    const std::string_view element = tracked_slice(xml, change.start, change.end);
    // Stays empty when the change holds no old properties, which means that there was no
    // formatting before and all of the current formatting goes.
    std::string_view old_properties;
    if (const auto old = find_child_element(element, name))
        old_properties = element_inner_xml(tracked_slice(element, old->start, old->end));

    const auto [container_start, container_end] = *change.container;
    const std::string_view container = tracked_slice(xml, container_start, container_end);
    std::string_view tag = start_tag_of(container);
    const bool self_closing = tag.ends_with("/>");
    if (self_closing) tag.remove_suffix(2);
    const std::string close = "</" + std::string(name) + ">";
    std::string restored;
    // An ordinary container keeps its own start tag, attributes included, and only its content is
    // replaced.
    if (!starts_with_tag(tag, name) || self_closing)
        restored = "<" + std::string(name) + ">" + std::string(old_properties) + close;
    else
        restored = std::string(tag) + std::string(old_properties) + close;
    // Kept children are read from the current container, not from the old properties. With w:ins
    // 2, w:b and an empty old w:rPr, the result holds just the w:ins. The order table goes along
    // because the schema fixes the sequence of property children.
    for (const std::string_view child : kept)
        if (const auto span = find_child_element(container, child))
            restored = set_property_child(restored, name, child, tracked_slice(container, span->start, span->end), order);
    // Nothing old and nothing kept means that the whole element goes, so no empty w:rPr or w:pPr
    // stays behind.
    if (is_empty_element_content(restored)) return remove_span(xml, container_start, container_end);
    return replace_span(xml, container_start, container_end, restored);
}

// A paragraph split after its start tag and w:pPr (what goes with its mark), and the
// content after them; `properties` is the w:pPr, empty without one.
struct ParagraphHalves {
    // All three are views, so the paragraph's text must outlive them.
    std::string_view head;
    std::string_view properties;
    std::string_view content;
};

// None when the text is not a w:p written with a start and an end tag.
std::optional<ParagraphHalves> paragraph_halves(std::string_view paragraph) {
    if (!starts_with_tag(paragraph, "w:p")) return std::nullopt;
    const std::optional<std::string_view> tag = closed_start_tag(paragraph);
    const std::size_t close = paragraph.rfind("</");
    // A self-closing tag has no place for content, and an end tag found inside the start tag's
    // range means that the paragraph is not complete.
    if (!tag || tag->ends_with("/>") || close == npos || close < tag->size()) return std::nullopt;
    std::size_t head_end = tag->size();
    std::string_view properties;
    // The w:pPr belongs to the head only if nothing but white space stands before it; otherwise it
    // stays in the content and properties is empty.
    if (const auto ppr = find_child_element(paragraph, "w:pPr");
        ppr && trim_white_space(tracked_slice(paragraph, head_end, ppr->start)).empty()) {
        properties = tracked_slice(paragraph, ppr->start, ppr->end);
        head_end = ppr->end;
    }
    return ParagraphHalves{paragraph.substr(0, head_end), properties, tracked_slice(paragraph, head_end, close)};
}

}  // namespace

// The joined paragraph takes its start tag and properties from next, so those of first are
// dropped. Joining <w:p>A</w:p> to <w:p>[pPr]B</w:p> gives <w:p>[pPr]AB</w:p>. A section break in
// next is no obstacle, since its head survives; one in first would be lost, so the join is
// refused.
std::optional<std::string> join_paragraph_xml(std::string_view first, std::string_view next) {
    // The expanded strings are kept in locals because the halves point into them. Expanding turns
    // <w:p/> into a start and end pair, which paragraph_halves requires.
    const std::string first_text = starts_with_tag(first, "w:p") ? expand_empty_element(first, "w:p") : "";
    const std::string next_text = starts_with_tag(next, "w:p") ? expand_empty_element(next, "w:p") : "";
    const std::optional<ParagraphHalves> a = paragraph_halves(first_text);
    const std::optional<ParagraphHalves> b = paragraph_halves(next_text);
    if (!a || !b || find_child_element(a->properties, "w:sectPr")) return std::nullopt;
    std::string joined(b->head);
    joined.append(a->content).append(b->content).append("</w:p>");
    return joined;
}

// Expects exactly one element, since the last "</" in the text is taken for its end tag. A
// self-closing element or an unfinished start tag gives an empty view, and a missing end tag gives
// everything after the start tag.
std::string_view element_inner_xml(std::string_view element) {
    const std::string_view tag = start_tag_of(element);
    if (!tag.ends_with('>') || tag.ends_with("/>")) return {};
    const std::size_t content = tag.size();
    const std::size_t close = element.rfind("</");
    if (close == npos || close < content) return element.substr(content);
    return tracked_slice(element, content, close);
}

std::vector<TrackedChange> list_changes(std::string_view xml) {
    std::vector<TrackedChange> changes;
    std::vector<OpenElement> stack;
    for (const XmlToken& token : xml_tokens(xml)) {
        if (token.kind == XmlTokenKind::EndTag) {
            // Names are not compared, so nesting is expected to be well formed. The check for an
            // empty stack lets a stray end tag pass.
            if (!stack.empty()) stack.pop_back();
            continue;
        }
        if (token.kind != XmlTokenKind::StartTag && token.kind != XmlTokenKind::EmptyTag) continue;
        const bool empty = token.kind == XmlTokenKind::EmptyTag;
        const std::string_view tag = tracked_slice(xml, token.start, token.end);
        const std::size_t end = empty ? token.end : element_end(xml, token.start, token.name);
        // Both tests are needed to recognise a paragraph mark: w:rPr must be the direct parent,
        // while w:pPr may be at any level above. In a run's own w:rPr the second one fails, and
        // the insertion or deletion is skipped.
        const bool under_rpr = !stack.empty() && stack.back().name == "w:rPr";
        const bool in_ppr = std::ranges::any_of(stack, [](const OpenElement& e) { return e.name == "w:pPr"; });
        const std::string_view name = token.name;
        const auto id = attribute_value(tag, "w:id");

        std::optional<TrackedChange> change;
        // Dereferences id, so every branch has to check it before calling. Author and date are
        // filled in later, once it is known that there is a change.
        const auto make = [&](ChangeKind kind, std::string text) {
            change = TrackedChange{kind, std::string(*id), std::nullopt, std::nullopt, std::move(text), token.start,
                                   end,  std::nullopt};
        };
        const bool inserted = name == "w:ins" || name == "w:moveTo";
        const bool deleted = name == "w:del" || name == "w:moveFrom";
        if (inserted || deleted) {
            if (under_rpr) {
                if (in_ppr && id)
                    make(inserted ? ChangeKind::ParagraphMarkInsert : ChangeKind::ParagraphMarkDelete, {});
            } else if (!empty && id) {
                const ChangeKind kind = name == "w:ins"      ? ChangeKind::Insert
                                        : name == "w:moveTo" ? ChangeKind::MoveTo
                                        : name == "w:del"    ? ChangeKind::Delete
                                                             : ChangeKind::MoveFrom;
                // The flag asks for deleted text as well. An insertion therefore shows just its
                // live text, while a deletion shows what it would remove.
                make(kind, runs_xml_text(tracked_slice(xml, token.start, end), deleted));
            }
        } else if ((name == "w:rPrChange" || name == "w:pPrChange") && id) {
            std::string text;
            // The text here is that of the whole input, so for a table it covers more than the one
            // paragraph. A format change on a paragraph mark gets no text, and one on a run gets
            // that of the innermost open w:r.
            if (name == "w:pPrChange") {
                text = runs_xml_text(xml, false);
            } else if (!in_ppr) {
                const auto open_run = std::ranges::find_if(stack.rbegin(), stack.rend(),
                                                           [](const OpenElement& e) { return e.name == "w:r"; });
                if (open_run != stack.rend())
                    text = runs_xml_text(tracked_slice(xml, open_run->start, element_end(xml, open_run->start, "w:r")), true);
            }
            make(name == "w:rPrChange" ? ChangeKind::RunFormat : ChangeKind::ParagraphFormat, std::move(text));
            // The current element has not been pushed yet, so the top of the stack is its parent,
            // the properties element that a rejection rewrites. Pushing earlier would make the
            // change its own container.
            if (!stack.empty())
                change->container.emplace(stack.back().start, element_end(xml, stack.back().start, stack.back().name));
        }
        if (change) {
            if (const auto author = attribute_value(tag, "w:author")) change->author = decode_entities(*author);
            if (const auto date = attribute_value(tag, "w:date")) change->date.emplace(*date);
            changes.push_back(std::move(*change));
        }
        if (!empty) stack.push_back({name, token.start});
    }
    return changes;
}

// Cuts the mark's element, then the w:rPr and w:pPr if that left them empty. With only a w:ins
// inside, both go; with a w:jc beside the w:rPr, the w:pPr stays. The text is the same whichever
// way the mark is resolved, and mark_removed is just handed through.
Resolution resolve_paragraph_mark(std::string_view xml, const TrackedChange& change, bool mark_removed) {
    const std::size_t last_ppr = xml.substr(0, change.start).rfind("<w:pPr");
    // This offset lies before the removed span, so it still fits the text after the cut.
    const std::size_t p = last_ppr == npos ? 0 : last_ppr;
    std::string text = remove_span(xml, change.start, change.end);
    const auto ppr_at = [&] { return std::string_view(text).substr(p).starts_with("<w:pPr"); };
    if (ppr_at()) {
        const std::size_t end = element_end(text, p, "w:pPr");
        std::string ppr = text.substr(p, end - p);
        if (const auto rpr = find_child_element(ppr, "w:rPr")) {
            const std::string rpr_text = ppr.substr(rpr->start, rpr->end - rpr->start);
            if (is_empty_element_content(rpr_text)) {
                ppr.erase(ppr.find(rpr_text), rpr_text.size());
                text = replace_span(text, p, end, ppr);
            }
        }
    }
    // Checked and measured again because removing the w:rPr may have shortened the text.
    if (ppr_at()) {
        const std::size_t end = element_end(text, p, "w:pPr");
        if (is_empty_element_content(std::string_view(text).substr(p, end - p))) text = remove_span(text, p, end);
    }
    return {std::move(text), mark_removed};
}

namespace {

// The span of the paragraph whose properties hold the mark at `at`, when it lies inside
// the text (in a table cell or a text box) rather than being the text itself.
std::optional<ElementSpan> inner_paragraph_at(std::string_view xml, std::size_t at) {
    // Holds the start of each w:p still open at the mark, so the last one is the innermost
    // paragraph, as with a text box inside another paragraph. Empty <w:p/> tags are left out since
    // no end tag would remove them.
    std::vector<std::size_t> open;
    for (const XmlToken& token : xml_tokens(xml)) {
        if (token.start >= at) break;
        if (token.name != "w:p") continue;
        if (token.kind == XmlTokenKind::StartTag) open.push_back(token.start);
        if (token.kind == XmlTokenKind::EndTag && !open.empty()) open.pop_back();
    }
    // Only white space in front means that the paragraph is the text itself, whose neighbours are
    // known to the caller alone.
    if (open.empty() || trim_white_space(xml.substr(0, open.back())).empty()) return std::nullopt;
    return ElementSpan{open.back(), element_end(xml, open.back(), "w:p")};
}

// A paragraph mark resolved. A paragraph inside the text whose mark went away joins the
// paragraph right after it in the same container, and stays as it is at the container's
// end; only the text's own paragraph is left for the caller to join.
Resolution resolve_mark(std::string_view xml, const TrackedChange& change, bool mark_removed) {
    const std::optional<ElementSpan> paragraph = mark_removed ? inner_paragraph_at(xml, change.start) : std::nullopt;
    if (!paragraph) return resolve_paragraph_mark(xml, change, mark_removed);
    // The paragraph is resolved as a text of its own, so the offsets are shifted to count from its
    // start. The container is left alone, as resolve_paragraph_mark does not read it.
    TrackedChange within = change;
    within.start -= paragraph->start;
    within.end -= paragraph->start;
    const std::string resolved =
        resolve_paragraph_mark(tracked_slice(xml, paragraph->start, paragraph->end), within, true).text;
    std::size_t next = paragraph->end;
    while (next < xml.size() && is_xml_space(xml[next])) ++next;
    // In a cell's last paragraph the next thing is </w:tc>, so no join is tried. A refused join
    // falls through as well, and the paragraph is put back without its mark element. Either way
    // the flag is false, because nothing is left for the caller to do.
    if (starts_with_tag(xml.substr(next), "w:p")) {
        const std::size_t next_end = element_end(xml, next, "w:p");
        if (const auto joined = join_paragraph_xml(resolved, tracked_slice(xml, next, next_end)))
            return {replace_span(xml, paragraph->start, next_end, *joined), false};
    }
    return {replace_span(xml, paragraph->start, paragraph->end, resolved), false};
}

}  // namespace

// The change must come from list_changes on this same text. Accepted insertions and rejected
// deletions are unwrapped; in the opposite cases the element goes with everything nested in it.
// Accepting a format change cuts only the record of the old properties, so the current ones stay.
Resolution resolve_change(std::string_view xml, const TrackedChange& change, bool accept) {
    const std::string_view element = tracked_slice(xml, change.start, change.end);
    const auto unwrap = [&](std::string_view content) {
        return Resolution{replace_span(xml, change.start, change.end, content), false};
    };
    const Resolution removed{remove_span(xml, change.start, change.end), false};
    switch (change.kind) {
        case ChangeKind::Insert:
        case ChangeKind::MoveTo:
            return accept ? unwrap(element_inner_xml(element)) : removed;
        case ChangeKind::Delete:
        case ChangeKind::MoveFrom:
            return accept ? removed : unwrap(restore_deleted(element_inner_xml(element)));
        case ChangeKind::RunFormat:
        case ChangeKind::ParagraphFormat:
            return accept ? removed : Resolution{restore_properties(xml, change), false};
        case ChangeKind::ParagraphMarkInsert:
            // A mark goes away when its insertion is rejected or its deletion is accepted, hence
            // the opposite flags in these two cases.
            return resolve_mark(xml, change, !accept);
        case ChangeKind::ParagraphMarkDelete:
            return resolve_mark(xml, change, accept);
    }
    return {std::string(xml), false};
}

Resolution resolve_all_changes(std::string_view xml, bool accept) {
    Resolution result{std::string(xml), false};
    // The first change is taken on each pass, so an outer one is settled before those inside it.
    // Rejecting an insertion removes a nested deletion too, while accepting it leaves the deletion
    // for the next listing. The pass limit grows with the input and bounds the loop.
    for (std::size_t pass = 0; pass <= xml.size(); ++pass) {
        const std::vector<TrackedChange> changes = list_changes(result.text);
        if (changes.empty()) break;
        Resolution step = resolve_change(result.text, changes.front(), accept);
        // A step that alters nothing would be repeated with the same result, so the loop ends
        // here.
        if (step.text == result.text) break;
        result.text = std::move(step.text);
        result.mark_removed = result.mark_removed || step.mark_removed;
    }
    // Range marks carry no text and are never listed as changes, so they are swept out at the end,
    // whether accepting or rejecting. Each name gets its own scan over the text left by the one
    // before, and result.text is replaced only after the scan, as the offsets refer to it.
    for (const std::string_view mark :
         {"w:moveFromRangeStart", "w:moveFromRangeEnd", "w:moveToRangeStart", "w:moveToRangeEnd"}) {
        std::string kept;
        std::size_t pos = 0;
        for (const XmlToken& token : xml_tokens(result.text)) {
            if (token.kind != XmlTokenKind::EmptyTag || token.name != mark) continue;
            kept.append(tracked_slice(result.text, pos, token.start));
            pos = token.end;
        }
        kept.append(std::string_view(result.text).substr(pos));
        result.text = std::move(kept);
    }
    return result;
}

}  // namespace docx
