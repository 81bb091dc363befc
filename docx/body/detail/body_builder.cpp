/*
 * Builds a Body from start tags, end tags and text reported in source order. An element directly
 * under w:body, other than w:sectPr, becomes a block: an open block gathers what is read inside
 * it, and its end tag turns it into a paragraph or an element, which for a table also holds the
 * parsed table. While a body-level table is read, a second builder gets the events of its cells'
 * contents, and the resulting bodies go to the table parser. The stack names_ drives all this, so
 * each depth test depends on running before or after the push or pop.
 */
#include "docx/body/detail/body_builder.hpp"

#include "docx/body/detail/paragraph_reader.hpp"
#include "docx/body/unused_w_id.hpp"
#include "docx/xml/lexer.hpp"

#include <algorithm>
#include <iterator>

namespace docx {

namespace {

// The w:p start tag of an empty-element paragraph, as a start tag.
std::string start_tag_of_empty(std::string_view tag) {
    // The tag must be an empty-element one, so its last two characters can go. White space before
    // them goes too, and the new bracket follows the name or the last attribute directly.
    tag.remove_suffix(2);  // "/>"
    while (!tag.empty() && is_xml_space(tag.back())) tag.remove_suffix(1);
    return std::string(tag) + ">";
}

// A paragraph that cannot be edited run by run is kept as an element; its display
// text and runs come from parsing it again on its own, this time collecting them.
ElementBlock element_of_paragraph(std::string_view xml) {
    // Gathering is on in this second parse, so a paragraph that again cannot be read run by run
    // becomes an element there and does not come back here. If the result is not a single element,
    // a bare w:p without display text is used.
    auto body = parse_body_text(fragment_document(xml), {.gather_paragraph_display = true, .table_depth = 0});
    if (body && body->blocks.size() == 1)
        if (const ElementBlock* element = body->blocks[0]->element()) return *element;
    ElementBlock element;
    element.name = "w:p";
    return element;
}

// Counts `part` in `text`.
std::size_t count_of(std::string_view text, std::string_view part) {
    // Matches do not overlap, since the search goes on behind each one. The part must not be
    // empty, or the search would stay in place.
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace

std::string fragment_document(std::string_view fragment) {
    std::string text;
    text.reserve(kFragmentOpen.size() + fragment.size() + kFragmentClose.size());
    text.append(kFragmentOpen).append(fragment).append(kFragmentClose);
    return text;
}

// A body-level element being read. Property texts are kept as spans and copied out
// once the block is finished: nested properties would otherwise be copied at every
// level.
struct BodyBuilder::OpenBlock {
    std::string name;
    std::size_t start = 0;
    bool gather = true;  // collect the display text and runs
    std::string text;
    std::optional<ElementSpan> ppr;
    std::vector<Run> runs;
    // Kept in step with runs: entry i belongs to run i and stays unset for a run without w:rPr.
    std::vector<std::optional<ElementSpan>> run_rprs;  // one per display run
    std::optional<std::string> style;
    // The open tracked insertions and deletions around the display runs being read,
    // with the depth of their end tags: a run inside one is marked with the innermost
    // as inserted or deleted text; inside a deletion it stays deleted.
    std::vector<std::pair<std::size_t, std::shared_ptr<const std::string>>> revisions;

    // Empties it for the next block; the buffers stay.
    void clear() {
        name.clear();
        start = 0;
        gather = true;
        text.clear();
        ppr.reset();
        runs.clear();
        run_rprs.clear();
        style.reset();
        revisions.clear();
    }
};

// A display run's w:rPr whose end tag has not been read yet.
struct BodyBuilder::OpenRunProperties {
    std::size_t run = 0;
    std::size_t start = 0;
    // The size of names_ while the element is open, which tells its own end tag from that of a
    // nested w:rPr.
    std::size_t depth = 0;
};

// Makes the two scans of the source and owns them. Cell builders and builders made from this one
// only borrow them, so this one must outlive them.
BodyBuilder::BodyBuilder(const SourceText& source, Options options)
    : kept_(&source),
      source_(source.plain()),
      options_(options),
      own_ppr_ends_(std::make_unique<ElementEnds>(source_, "w:pPr")),
      ppr_ends_(own_ppr_ends_.get()),
      own_ids_(std::make_unique<WIdsByOffset>(source_)),
      ids_(own_ids_.get()) {}

// For the content of a table cell. The preset names make the content look like children of w:body.
// Offsets reported to it still count from the start of the whole source; prefix_ is the length of
// the wrapper that the finished body's text begins with.
BodyBuilder::BodyBuilder(const SourceText& kept, std::size_t content_start, Options options, ElementEnds& ppr_ends,
                         const WIdsByOffset& ids)
    : kept_(&kept),
      source_(kept.plain()),
      origin_(content_start),
      prefix_(kFragmentOpen.size()),
      options_(options),
      ppr_ends_(&ppr_ends),
      ids_(&ids),
      names_{"w:document", "w:body"} {}

// For another stretch of the same source. It starts with the root and the body already open, so
// the first element it meets is at body level.
BodyBuilder::BodyBuilder(const BodyBuilder& first, std::string_view root, std::string_view body)
    : kept_(first.kept_),
      source_(first.source_),
      options_(first.options_),
      ppr_ends_(first.ppr_ends_),
      ids_(first.ids_),
      names_{root, body} {}

// Defined here because the unique_ptr to OpenBlock needs the complete type, which is defined
// above.
BodyBuilder::~BodyBuilder() = default;

void BodyBuilder::share_scans() { ppr_ends_->build(); }

// The builders must come in source order: their blocks are added behind the ones here, and of
// several errors, final w:sectPr spans or tail marks the first is kept. Each builder is freed as
// soon as it has been taken over.
void BodyBuilder::append(std::vector<std::unique_ptr<BodyBuilder>>&& rest) {
    std::size_t blocks = finished_.size();
    for (const auto& next : rest) blocks += next->finished_.size();
    finished_.reserve(blocks);
    for (auto& next : rest) {
        append_one(std::move(*next));
        next.reset();
    }
    rest.clear();
}

void BodyBuilder::append_one(BodyBuilder&& next) {
    if (next.error_) fail(std::move(*next.error_));
    if (!final_sectpr_) final_sectpr_ = next.final_sectpr_;
    if (!tail_mark_) tail_mark_ = next.tail_mark_;
    furthest_read_ = std::max(furthest_read_, next.furthest_read_);
    // Equal empty paragraphs share one block across the stretches too.
    std::unordered_map<const Block*, BlockPtr> shared;
    // When both sides have a block for the same empty tag, the one here stays. With block A here
    // and block B there, the spans holding B are pointed to A; a tag new to this side just brings
    // its block along.
    for (auto& [tag, block] : next.empty_paragraphs_) {
        const auto [kept, added] = empty_paragraphs_.try_emplace(tag, block);
        if (!added) shared.emplace(block.get(), kept->second);
    }
    if (!shared.empty())
        for (SourceSpan& span : next.finished_)
            if (const auto it = shared.find(span.block.get()); it != shared.end()) span.block = it->second;
    finished_.insert(finished_.end(), std::make_move_iterator(next.finished_.begin()),
                     std::make_move_iterator(next.finished_.end()));
}

// Readies a cell builder for the next cell while its buffers, a spare block and its own nested
// cell builder stay. The two names kept are those preset by the constructor; names above them can
// be left from a cell given up halfway.
void BodyBuilder::restart_cell(std::size_t content_start, Options options) {
    origin_ = content_start;
    furthest_read_ = 0;
    options_ = options;
    open_rprs_.clear();
    names_.resize(2);
    inline_.clear();
    open_inline_.clear();
    if (current_) {
        current_->clear();
        spare_block_ = std::move(current_);
    }
    in_text_ = false;
    in_cdata_ = false;
    final_sectpr_.reset();
    tail_mark_.reset();
    finished_.clear();
    empty_paragraphs_.clear();
    error_.reset();
    cell_.reset();
    table_cells_.clear();
    table_recorder_.reset();
}

std::unique_ptr<BodyBuilder::OpenBlock> BodyBuilder::take_open_block() {
    if (spare_block_) return std::move(spare_block_);
    return std::make_unique<OpenBlock>();
}

std::string BodyBuilder::text_of(const std::optional<ElementSpan>& span) const {
    return span ? std::string(source_.substr(span->start, span->end - span->start)) : std::string();
}

// Keeps the first message. Once it is set, start, end and text events return at once.
void BodyBuilder::fail(std::string message) {
    if (!error_) error_ = std::move(message);
}

void BodyBuilder::start_element(std::string_view name, std::size_t p, std::size_t q, bool empty) {
    if (error_) return;
    const std::size_t depth = names_.size();
    // Comes before own_start pushes the name, so the depth counts the enclosing elements only.
    if (cell_) cell_start(name, p, q, empty, depth);
    own_start(name, p, q, empty);
    // A cell of the body-level table being read: root, body, table, row, cell.
    if (!cell_ && !empty && depth == 4 && name == "w:tc" && current_ && current_->name == "w:tbl" &&
        names_[3] == "w:tr" && options_.table_depth < kMaxTableDepth)
        cell_.emplace(CellReading{.start_tag_end = q});
}

void BodyBuilder::end_element(std::string_view name, std::size_t p, std::size_t q) {
    if (error_) return;
    // Comes before own_end pops the name, so the cell's own end tag is seen at depth 5 and that of
    // its child at 6.
    if (cell_) cell_end(name, p, q, names_.size());
    own_end(name, p, q);
}

void BodyBuilder::text(std::string_view text) {
    if (error_) return;
    if (current_ && current_->gather && in_text_ && !in_cdata_) append_display_text(text);
    if (cell_ && cell_->reading) cell_builder_->text(text);
}

void BodyBuilder::cdata(bool inside) {
    in_cdata_ = inside;
    if (inside && table_recorder_) table_recorder_->markup();
    if (cell_ && cell_->reading) cell_builder_->cdata(inside);
}

void BodyBuilder::markup() {
    if (error_) return;
    if (table_recorder_) table_recorder_->markup();
    if (cell_ && cell_->reading) cell_builder_->markup();
}

void BodyBuilder::append_display_text(std::string_view text) {
    current_->text += text;
    // Text that comes before the first run reaches the block's text only.
    if (!current_->runs.empty()) current_->runs.back().text += text;
}

void BodyBuilder::own_start(std::string_view name, std::size_t p, std::size_t q, bool empty) {
    if (at_body_level() && !current_) {
        if (name == "w:sectPr") {
            if (!final_sectpr_) {
                std::size_t end = q;
                if (!empty) {
                    // The end is searched for ahead of the events, within this builder's stretch,
                    // hence the shift by origin_. How far the search went is noted so that
                    // finish_cell_body can refuse a cell it ran out of.
                    end = element_end(source_.substr(origin_), p - origin_, name) + origin_;
                    furthest_read_ = std::max(furthest_read_, end);
                }
                final_sectpr_ = ElementSpan{p, end};
            }
            if (!tail_mark_) tail_mark_ = p;
        } else if (empty && name == "w:p") {
            // Blank lines are common and all alike: they share a block until one is edited.
            const std::string_view tag = source_.substr(p, q - p);
            // The text of the tag is the key, so tags that differ in one attribute get separate
            // blocks. Each occurrence still has a span of its own.
            auto shared = empty_paragraphs_.find(tag);
            if (shared == empty_paragraphs_.end()) {
                Paragraph paragraph;
                paragraph.start_tag = SharedText::interned(start_tag_of_empty(tag));
                shared = empty_paragraphs_.emplace(tag, std::make_shared<Block>(Block{std::move(paragraph)})).first;
            }
            finished_.push_back(SourceSpan{.block = shared->second, .start = p, .end = q});
        } else if (empty) {
            ElementBlock element;
            element.name = std::string(name);
            add_block(Block{std::move(element)}, p, q);
        } else {
            current_ = take_open_block();
            current_->name = std::string(name);
            current_->start = p;
            // A paragraph is first tried by read_paragraph at its end tag, so collecting display
            // text on the way is normally left out.
            current_->gather = options_.gather_paragraph_display || name != "w:p";
            table_cells_.clear();
            table_recorder_.reset();
            if (name == "w:tbl") table_recorder_.emplace(source_.substr(p, q - p), p);
            inline_.clear();
            open_inline_.clear();
        }
    } else if (current_) {
        if (current_->name == "w:p") inline_start(name, p, q, empty);
        // The depth counts from the block: with root, body and w:tbl open, a w:tr gets 3 - 2 = 1.
        // The matching end call subtracts 3, as the name is still on the stack there, and gets the
        // same 1.
        if (table_recorder_) table_recorder_->start(name, source_.substr(p, q - p), p, empty, names_.size() - 2);
        inner_element(name, p, q, empty);
        if (error_) return;
        if (!current_->gather) {
            // Nothing to collect.
        } else if (empty) {
            // The top of the stack is still the parent here, so a break or tab counts only
            // directly inside a run.
            if (names_.back() == "w:r" && name == "w:br") {
                const char c = break_character(attribute_value(source_.substr(p, q - p), "w:type"));
                append_display_text(std::string_view(&c, 1));
            } else if (names_.back() == "w:r" && name == "w:tab") {
                append_display_text("\t");
            } else if (name == "w:pStyle") {
                if (auto val = attribute_value(source_.substr(p, q - p), "w:val")) current_->style = std::string(*val);
            }
        } else if (name == "w:t" || name == "w:delText") {
            in_text_ = true;
        } else if (name == "w:ins" || name == "w:moveTo" || name == "w:del" || name == "w:moveFrom") {
            auto& revisions = current_->revisions;
            const bool inside_deletion = !revisions.empty() && is_deletion_wrapper(*revisions.back().second);
            const bool insertion = name == "w:ins" || name == "w:moveTo";
            // The depth stored is the size names_ will have once this tag is pushed; own_end
            // compares it before its pop.
            revisions.emplace_back(names_.size() + 1, insertion && inside_deletion
                                                          ? revisions.back().second
                                                          : std::make_shared<const std::string>(source_.substr(p, q - p)));
        }
    }
    // The stack holds views into the source instead of the name passed in, so it does not depend
    // on the caller's text.
    if (!empty) names_.push_back(source_.substr(p + 1, name.size()));
}

// Records the elements inside the open paragraph for read_paragraph, with offsets from the
// paragraph's start. Field and revision marks are also added to the recorded elements still open
// around them, so an outer element tells what it holds.
void BodyBuilder::inline_start(std::string_view name, std::size_t p, std::size_t q, bool empty) {
    const std::size_t depth = names_.size() - 2;
    InlineElement marks;
    if (name.starts_with("w:fldChar")) {
        const std::string_view tag = source_.substr(p, q - p);
        marks.field_mark = true;
        marks.field_begins = static_cast<int>(count_of(tag, "w:fldCharType=\"begin\""));
        marks.field_ends = static_cast<int>(count_of(tag, "w:fldCharType=\"end\""));
    }
    // Tracked moves and formatting changes, and insertions and deletions where runs
    // cannot be read as such; an insertion or deletion tag written with attributes.
    marks.revision_mark = name.starts_with("w:rPrChange") || name.starts_with("w:pPrChange") ||
                          ((name == "w:ins" || name == "w:del") && source_[p + 1 + name.size()] == ' ');
    if (marks.field_mark || marks.revision_mark) {
        for (const std::size_t open : open_inline_) {
            InlineElement& around = inline_[open];
            around.field_mark |= marks.field_mark;
            around.revision_mark |= marks.revision_mark;
            around.field_begins += marks.field_begins;
            around.field_ends += marks.field_ends;
        }
    }
    // Such an element is not recorded, but its marks have reached the elements around it by now;
    // the test must therefore stay behind the loop.
    if (depth > kInlineDepth) return;
    const std::size_t start = current_->start;
    marks.name = source_.substr(p + 1, name.size());
    marks.start = p - start;
    marks.end = q - start;
    marks.depth = depth;
    // An index and not a pointer, since the list grows while the element is open. The end stored
    // with it is only that of the start tag until inline_end replaces it.
    if (!empty) open_inline_.push_back(inline_.size());
    inline_.push_back(marks);
}

void BodyBuilder::inline_end(std::size_t q) {
    inline_[open_inline_.back()].end = q - current_->start;
    open_inline_.pop_back();
}

// The lookup covers more than the stretch this builder reads, so an end may lie beyond it;
// furthest_read_ records that. When the lookup fails, the error is set and the returned offset
// must not be used.
std::size_t BodyBuilder::end_of_paragraph_properties(std::size_t p) {
    const ElementEnds::End found = ppr_ends_->end_of(p);
    if (found.kind == ElementEnds::Kind::NoEnd) fail("w:pPr has no end");
    if (found.kind == ElementEnds::Kind::Unclosed) fail("an unclosed tag");
    const std::size_t end = found.end;
    furthest_read_ = std::max(furthest_read_, end);
    return end;
}

void BodyBuilder::inner_element(std::string_view name, std::size_t p, std::size_t q, bool empty) {
    // A w:pPr inside w:pPrChange has another parent and does not count. In a block with several
    // paragraphs each one replaces the one before, so the last stays. This comes before the test
    // for gathering, so a missing end fails the parse of a plain paragraph too.
    if (name == "w:pPr" && names_.back() == "w:p") {
        const std::size_t end = empty ? q : end_of_paragraph_properties(p);
        if (!error_) current_->ppr = ElementSpan{p, end};
    } else if (!current_->gather) {
        return;
    } else if (name == "w:r") {
        current_->runs.emplace_back();
        current_->run_rprs.emplace_back();
        if (!current_->revisions.empty()) current_->runs.back().wrapper = current_->revisions.back().second;
    } else if (name == "w:rPr" && names_.back() == "w:r" && !current_->runs.empty()) {
        // The span is completed by its end tag, so nested elements cost nothing extra.
        const std::size_t run = current_->runs.size() - 1;
        if (empty)
            current_->run_rprs[run] = ElementSpan{p, q};
        else
            open_rprs_.push_back(OpenRunProperties{run, p, names_.size() + 1});
    }
}

void BodyBuilder::own_end(std::string_view name, std::size_t p, std::size_t q) {
    if (name == "w:rPr" && !open_rprs_.empty() && open_rprs_.back().depth == names_.size()) {
        if (current_) current_->run_rprs[open_rprs_.back().run] = ElementSpan{open_rprs_.back().start, q};
        open_rprs_.pop_back();
    }
    // A child of the paragraph has depth 1 in inline_start and a stack of 4 here, so the test
    // admits depths 1 to kInlineDepth. It must agree with the limit there, or an end tag would
    // close the wrong entry.
    if (current_ && current_->name == "w:p" && names_.size() > 3 && names_.size() <= kInlineDepth + 3) inline_end(q);
    if (current_ && table_recorder_) table_recorder_->end(name, source_.substr(p, q - p), p, names_.size() - 3);
    if (current_ && !current_->revisions.empty() && current_->revisions.back().first == names_.size())
        current_->revisions.pop_back();
    // The depth tests above count the closing element; the body-level test below needs it gone.
    names_.pop_back();
    if (name == "w:t" || name == "w:delText") in_text_ = false;
    // Without a w:sectPr at body level the tail starts at the end tag of w:body.
    if (name == "w:body" && !tail_mark_) tail_mark_ = p;
    if (at_body_level() && current_) finish_block(q);
}

// The cell's first child decides where the content starts: behind w:tcPr if that comes first, else
// right behind the cell's start tag. What lies inside w:tcPr is not passed on, as reading is off
// until its end tag.
void BodyBuilder::cell_start(std::string_view name, std::size_t p, std::size_t q, bool empty, std::size_t depth) {
    CellReading& cell = *cell_;
    if (!cell.reliable) return;
    if (depth == 5) {  // a child of the cell itself
        if (cell.awaiting_first_child) {
            cell.awaiting_first_child = false;
            if (name == "w:tcPr") {
                if (empty)
                    begin_cell_content(q);
                else
                    cell.properties_open = true;
                return;
            }
            begin_cell_content(cell.start_tag_end);
        } else if (name == "w:tcPr") {
            cell.reliable = false;  // properties after content: the table reader decides
            cell.reading = false;
            return;
        }
    }
    if (cell.reading) cell_builder_->start_element(name, p, q, empty);
}

// The end tags of the cell and of its leading w:tcPr are handled here and not passed on, because
// the cell builder never got their start tags.
void BodyBuilder::cell_end(std::string_view name, std::size_t p, std::size_t q, std::size_t depth) {
    CellReading& cell = *cell_;
    if (depth == 5 && name == "w:tc") {
        finish_cell(p, q);
        cell_.reset();
        return;
    }
    if (!cell.reliable) return;
    if (depth == 6 && cell.properties_open && name == "w:tcPr") {
        cell.properties_open = false;
        begin_cell_content(q);
        return;
    }
    if (cell.reading) cell_builder_->end_element(name, p, q);
}

// One builder serves the cells in turn: made for the first, restarted for later ones. Its table
// depth is one higher, and start_element compares that with kMaxTableDepth, which bounds the
// nesting of builders.
void BodyBuilder::begin_cell_content(std::size_t start) {
    cell_->content_start = start;
    cell_->reading = true;
    const Options options{.gather_paragraph_display = false, .table_depth = options_.table_depth + 1};
    if (cell_builder_)
        cell_builder_->restart_cell(start, options);
    else
        cell_builder_ = std::unique_ptr<BodyBuilder>(new BodyBuilder(*kept_, start, options, *ppr_ends_, *ids_));
}

// Adds a body only for a cell that was read without doubt; an end tag written with white space in
// it, for example, gives none. A cell without children gets its content started here, so that it
// can have an empty body. An error in the cell builder only drops that body and does not fail this
// builder.
void BodyBuilder::finish_cell(std::size_t p, std::size_t q) {
    CellReading& cell = *cell_;
    if (!cell.reliable || cell.properties_open || source_.substr(p, q - p) != "</w:tc>") return;
    if (cell.awaiting_first_child) begin_cell_content(cell.start_tag_end);
    if (auto body = cell_builder_->finish_cell_body(p))
        table_cells_.push_back(PrebuiltCellBody{cell.content_start, p, std::move(*body)});
}

void BodyBuilder::add_block(Block block, std::size_t start, std::size_t end) {
    finished_.push_back(SourceSpan{.block = std::make_shared<Block>(std::move(block)), .start = start, .end = end});
}

// Chooses the form of the block. A w:p that read_paragraph accepts becomes a paragraph; one it
// declines is parsed again if nothing was gathered; the rest become elements from what was
// gathered. The paragraph's text starts at the block, matching the offsets in inline_.
void BodyBuilder::finish_block(std::size_t end) {
    std::unique_ptr<OpenBlock> open = std::move(current_);
    in_text_ = false;
    open_rprs_.clear();
    cell_.reset();
    const std::string_view xml = source_.substr(open->start, end - open->start);
    std::optional<Paragraph> paragraph;
    if (open->name == "w:p") paragraph = read_paragraph(xml, inline_);
    if (paragraph)
        add_block(Block{std::move(*paragraph)}, open->start, end);
    else if (!open->gather)
        add_block(Block{element_of_paragraph(xml)}, open->start, end);
    else
        finish_element_block(std::move(*open), end);
    // The members may have been moved from, so they are cleared before the object serves the next
    // block.
    open->clear();
    spare_block_ = std::move(open);
}

void BodyBuilder::finish_element_block(OpenBlock&& open, std::size_t end) {
    ElementBlock element;
    element.name = std::move(open.name);
    element.text = std::move(open.text);
    element.ppr = text_of(open.ppr);
    element.style = std::move(open.style);
    element.runs.reserve(static_cast<std::size_t>(
        std::ranges::count_if(open.runs, [](const Run& run) { return !run.text.empty(); })));
    // The index runs over all gathered runs, because run_rprs has an entry for the dropped ones
    // too. Runs without text do not reach the element.
    for (std::size_t i = 0; i < open.runs.size(); ++i) {
        if (open.runs[i].text.empty()) continue;
        open.runs[i].rpr = SharedText::interned(text_of(open.run_rprs[i]));
        element.runs.push_back(std::move(open.runs[i]));
    }
    if (!element.ppr.empty())
        if (auto span = find_child_element(element.ppr, "w:sectPr"))
            element.sectpr = element.ppr.substr(span->start, span->end - span->start);
    if (element.name == "w:tbl") {
        // Table::parse gets only the table's own window, so cell offsets are made relative to it:
        // for a table at 1000, content at 1200 to 1300 becomes 200 to 300.
        for (PrebuiltCellBody& cell : table_cells_) {
            cell.content_start -= open.start;
            cell.content_end -= open.start;
        }
        const std::optional<TableSpans> spans = table_recorder_ ? table_recorder_->finish() : std::nullopt;
        table_recorder_.reset();
        // If the table does not parse, the block stays an element with its display text and no
        // table.
        if (auto table = Table::parse(kept_->window(open.start, end - open.start), options_.table_depth + 1,
                                      table_cells_, spans ? &*spans : nullptr))
            element.table = std::make_shared<Table>(std::move(*table));
        table_cells_.clear();
    }
    add_block(Block{std::move(element)}, open.start, end);
}

Body BodyBuilder::finish(SourceText source) {
    const std::size_t size = source_.size();
    source.pack();
    return make_body(std::move(source), size, size);
}

// Gives none after an error or when a look-ahead left the cell: with the content ending at 300 and
// a w:pPr end found at 340, the cell's text alone would not hold that element whole. The body's
// text is the content inside the fragment wrapper.
std::optional<Body> BodyBuilder::finish_cell_body(std::size_t content_end) {
    if (error_ || furthest_read_ > content_end) return std::nullopt;
    return make_body(kept_->window(origin_, content_end - origin_, kFragmentOpen, kFragmentClose), local(content_end),
                     content_end);
}

Body BodyBuilder::make_body(SourceText text, std::size_t default_tail, std::size_t end) {
    auto parsed = std::make_shared<ParsedSource>();
    if (final_sectpr_) parsed->final_sectpr = ElementSpan{local(final_sectpr_->start), local(final_sectpr_->end)};
    Body body;
    body.blocks.reserve(finished_.size());
    // Each gap starts where the previous block ended, so what lies between two blocks goes with
    // the later one. Blocks at 10 to 20 and 25 to 40 get gaps starting at 10 and 20; the first gap
    // is empty, as the text before it belongs to the head.
    std::size_t previous_end = finished_.empty() ? 0 : local(finished_.front().start);
    for (std::size_t i = 0; i < finished_.size(); ++i) {
        SourceSpan& span = finished_[i];
        span.gap_start = previous_end;
        span.start = local(span.start);
        span.end = local(span.end);
        previous_end = span.end;
        body.blocks.push_back(span.block);
    }
    body.span_index = SpanIndex::identity(finished_.size());
    if (reads_cell()) {
        // Moved into a list of their own size: the builder keeps its buffer for the next cell.
        parsed->spans.assign(std::make_move_iterator(finished_.begin()), std::make_move_iterator(finished_.end()));
        finished_.clear();
    } else {
        // Kept for as long as the document is open: without the room it grew by.
        parsed->spans = std::move(finished_);
        parsed->spans.shrink_to_fit();
    }
    // Without blocks the head ends exactly where the tail starts, so nothing lies between them. A
    // cell without a w:sectPr has no tail mark and uses the end of its content.
    if (parsed->spans.empty()) {
        parsed->head_end = parsed->tail_start = tail_mark_ ? local(*tail_mark_) : default_tail;
    } else {
        parsed->head_end = parsed->spans.front().start;
        parsed->tail_start = parsed->spans.back().end;
    }
    // The text is this builder's stretch of the source, with nothing around it that
    // could hold an id (a cell's content between the fragment wrapper).
    body.next_id = ids_->next_unused(origin_, end, 1);
    parsed->source = std::move(text);
    body.parsed = std::move(parsed);
    return body;
}

}  // namespace docx
