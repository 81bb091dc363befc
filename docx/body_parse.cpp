// Parses a w:body into blocks in one pass of expat over the text. Element names are
// matched as written, prefix included; namespaces are not resolved.

#include "docx/body.hpp"
#include "docx/element_ends.hpp"
#include "docx/props.hpp"
#include "docx/table.hpp"
#include "docx/utf8.hpp"
#include "docx/w_ids.hpp"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <random>

namespace docx {

namespace {

// Expat copies what it is fed into its own buffer: small pieces keep that buffer hot.
constexpr std::size_t kFeedChunk = std::size_t{1} << 16;

// A body-level element being read. Property texts are kept as spans and copied out
// once the block is finished: nested properties would otherwise be copied at every
// level.
struct OpenBlock {
    std::string name;
    std::size_t start = 0;
    bool gather = true;  // collect the display text and runs
    std::string text;
    std::optional<ElementSpan> ppr;
    std::vector<Run> runs;
    std::vector<std::optional<ElementSpan>> run_rprs;  // one per display run
    std::optional<std::string> style;
};

// A display run's w:rPr whose end tag has not been read yet.
struct OpenRunProperties {
    std::size_t run = 0;
    std::size_t start = 0;
    std::size_t depth = 0;
};

struct FinishedBlock {
    BlockPtr block;
    std::size_t start = 0;
    std::size_t end = 0;
};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

bool has_revision_marker(std::string_view text) {
    return contains(text, "<w:rPrChange") || contains(text, "<w:pPrChange") || contains(text, "<w:ins ") ||
           contains(text, "<w:del ");
}

char break_character(std::optional<std::string_view> type) {
    if (type == "column") return kColumnBreak;
    if (type == "page") return kPageBreak;
    return '\n';
}

// The w:p start tag of an empty-element paragraph, as a start tag.
std::string start_tag_of_empty(std::string_view tag) {
    tag.remove_suffix(2);  // "/>"
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t' || tag.back() == '\r' || tag.back() == '\n'))
        tag.remove_suffix(1);
    return std::string(tag) + ">";
}

// Reads a paragraph's children into runs; none when something in it cannot be edited
// run by run (tracked moves and formatting changes, fields that span paragraphs).
std::optional<Paragraph> read_paragraph(std::string_view xml) {
    Paragraph paragraph;
    const std::size_t gt = xml.find('>');
    paragraph.start_tag = std::string(xml.substr(0, gt == std::string_view::npos ? xml.size() : gt + 1));
    const std::vector<ChildElement> children = child_elements(xml);
    auto child_text = [&](std::size_t i) { return xml.substr(children[i].start, children[i].end - children[i].start); };
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string& name = children[i].name;
        const std::string_view text = child_text(i);
        if (name == "w:r" && contains(text, "<w:fldChar")) {
            // A field: take sibling children until its begin and end marks balance.
            long depth = 0;
            std::size_t last = i;
            for (; last < children.size(); ++last) {
                const std::string_view part = child_text(last);
                depth += static_cast<long>(count_of(part, "w:fldCharType=\"begin\""));
                depth -= static_cast<long>(count_of(part, "w:fldCharType=\"end\""));
                if (depth <= 0) break;
            }
            if (last == i || last == children.size()) return std::nullopt;
            paragraph.runs.push_back(Run::from_xml(xml.substr(children[i].start, children[last].end - children[i].start)));
            i = last;
        } else if (name == "w:r") {
            if (has_revision_marker(text)) return std::nullopt;
            if (auto run = parse_run_content(text))
                paragraph.runs.push_back(std::move(*run));
            else
                paragraph.runs.push_back(Run::from_xml(text));
        } else if (name == "w:pPr") {
            if (has_revision_marker(text)) return std::nullopt;
            paragraph.ppr = std::string(text);
            paragraph.style.reset();
            if (auto tag = find_child_start_tag(text, "w:pStyle"))
                if (auto val = attribute_value(*tag, "w:val")) paragraph.style = std::string(*val);
        } else if (name == "w:ins" || name == "w:del") {
            const std::size_t tag_end = text.find('>');
            if (tag_end == std::string_view::npos) return std::nullopt;
            const std::string_view tag = text.substr(0, tag_end + 1);
            if (tag.ends_with("/>")) continue;
            auto wrapper = std::make_shared<const std::string>(tag);
            for (const ChildElement& inner : child_elements(text)) {
                const std::string_view run_xml = text.substr(inner.start, inner.end - inner.start);
                if (inner.name != "w:r" || has_revision_marker(run_xml)) return std::nullopt;
                auto run = parse_run_content(run_xml);
                if (!run) return std::nullopt;
                run->wrapper = wrapper;
                paragraph.runs.push_back(std::move(*run));
            }
        } else if (name == "w:moveTo" || name == "w:moveFrom") {
            return std::nullopt;
        } else if (name != "w:proofErr") {
            paragraph.runs.push_back(Run::from_xml(text));
        }
    }
    std::erase_if(paragraph.runs, [](const Run& run) { return !run.raw && run.text.empty(); });
    return paragraph;
}

// The XML declaration (with any byte-order mark before it) as it is handed to expat.
// A standalone document may not refer to entities nobody declared, so expat would
// refuse a stray "&nbsp;"; such references are passed over instead, and so a
// standalone="yes" is handed over as an equally long standalone="no" .
std::string declaration_for_parsing(std::string_view source) {
    const std::size_t begin = source.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (source.substr(begin, 5) != "<?xml") return {};
    const std::size_t end = source.find("?>", begin);
    if (end == std::string_view::npos) return {};
    std::string declaration(source.substr(0, end + 2));
    const std::size_t standalone = declaration.find("standalone");
    if (standalone == std::string::npos) return declaration;
    for (std::string_view yes : {"\"yes\"", "'yes'"}) {
        const std::size_t at = declaration.find(yes, standalone);
        if (at != std::string::npos) {
            declaration.replace(at, yes.size(), std::string(1, yes[0]) + "no" + yes[0] + " ");
            break;
        }
    }
    return declaration;
}

// Expat parsers cost buffers, hash tables and a random hash salt to make, and a
// document with tables parses a body per cell, tables inside cells included. Each
// thread keeps the parsers it made and hands them out again, one per nesting level,
// all with one salt drawn when the thread first parses.
class ParserPool {
public:
    ParserPool() : salt_(static_cast<unsigned long>(std::random_device{}())) {}
    ~ParserPool() {
        for (XML_Parser parser : idle_) XML_ParserFree(parser);
    }
    ParserPool(const ParserPool&) = delete;
    ParserPool& operator=(const ParserPool&) = delete;

    XML_Parser acquire() {
        XML_Parser parser = nullptr;
        if (idle_.empty()) {
            parser = XML_ParserCreate("UTF-8");
        } else {
            parser = idle_.back();
            idle_.pop_back();
            if (!XML_ParserReset(parser, "UTF-8")) {
                XML_ParserFree(parser);
                parser = XML_ParserCreate("UTF-8");
            }
        }
        if (parser) XML_SetHashSalt(parser, salt_);
        return parser;
    }
    void release(XML_Parser parser) { idle_.push_back(parser); }

private:
    unsigned long salt_;
    std::vector<XML_Parser> idle_;
};

struct ParserLease {
    ParserLease() : parser(pool().acquire()) {}
    ~ParserLease() {
        if (parser) pool().release(parser);
    }
    ParserLease(const ParserLease&) = delete;
    ParserLease& operator=(const ParserLease&) = delete;

    static ParserPool& pool() {
        thread_local ParserPool parsers;
        return parsers;
    }
    XML_Parser parser;
};

class BodyParser {
public:
    // Display texts and runs are collected for element blocks; for paragraphs only
    // with `gather_paragraph_display`, since almost every paragraph is editable and
    // an editable one does not use them.
    // `table_depth` counts the tables the body lies in.
    explicit BodyParser(std::string_view source, bool gather_paragraph_display = false, int table_depth = 0)
        : source_(source),
          gather_paragraph_display_(gather_paragraph_display),
          table_depth_(table_depth),
          ppr_ends_(source, "w:pPr") {}

    std::expected<Body, std::string> parse();

private:
    static void XMLCALL on_start(void* self, const XML_Char* name, const XML_Char**);
    static void XMLCALL on_end(void* self, const XML_Char* name);
    static void XMLCALL on_text(void* self, const XML_Char* text, int length);
    static void XMLCALL on_cdata_start(void* self);
    static void XMLCALL on_cdata_end(void* self);
    static void XMLCALL on_entity_declaration(void* self, const XML_Char*, int, const XML_Char*, int,
                                              const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*);

    bool at_body_level() const { return names_.size() == 2 && names_[1] == "w:body"; }
    std::string text_of(const std::optional<ElementSpan>& span) const {
        return span ? std::string(source_.substr(span->start, span->end - span->start)) : std::string();
    }
    void fail(std::string message);
    void start_element(std::string_view name, std::size_t p, std::size_t q, bool empty);
    void end_element(std::string_view name, std::size_t p, std::size_t q);
    void inner_element(std::string_view name, std::size_t p, std::size_t q, bool empty);
    void append_display_text(std::string_view text);
    void finish_block(std::size_t end);
    void finish_element_block(OpenBlock&& open, std::size_t end);
    static ElementBlock element_of_paragraph(std::string_view xml);
    void add_block(Block block, std::size_t start, std::size_t end);
    std::string parser_error() const;
    bool feed(std::string_view piece) {
        return XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), XML_FALSE) == XML_STATUS_OK;
    }
    Body make_body();

    std::string_view source_;
    bool gather_paragraph_display_ = false;
    int table_depth_ = 0;
    XML_Parser parser_ = nullptr;
    ElementEnds ppr_ends_;
    std::vector<OpenRunProperties> open_rprs_;
    std::vector<std::string> names_;
    std::optional<OpenBlock> current_;
    bool in_text_ = false;
    bool in_cdata_ = false;
    std::optional<ElementSpan> final_sectpr_;
    std::optional<std::size_t> tail_mark_;
    std::vector<FinishedBlock> finished_;
    std::optional<std::string> error_;
};

void BodyParser::fail(std::string message) {
    if (!error_) error_ = std::move(message);
    XML_StopParser(parser_, XML_FALSE);
}

void XMLCALL BodyParser::on_start(void* self, const XML_Char* name, const XML_Char**) {
    auto& parser = *static_cast<BodyParser*>(self);
    const auto p = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser.parser_));
    const auto q = p + static_cast<std::size_t>(XML_GetCurrentByteCount(parser.parser_));
    const bool empty = q >= p + 2 && parser.source_.substr(q - 2, 2) == "/>";
    parser.start_element(name, p, q, empty);
}

void XMLCALL BodyParser::on_end(void* self, const XML_Char* name) {
    auto& parser = *static_cast<BodyParser*>(self);
    const auto count = XML_GetCurrentByteCount(parser.parser_);
    if (count == 0) return;  // the end of an empty-element tag, handled at its start
    const auto p = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser.parser_));
    parser.end_element(name, p, p + static_cast<std::size_t>(count));
}

void XMLCALL BodyParser::on_text(void* self, const XML_Char* text, int length) {
    auto& parser = *static_cast<BodyParser*>(self);
    if (parser.current_ && parser.current_->gather && parser.in_text_ && !parser.in_cdata_)
        parser.append_display_text(std::string_view(text, static_cast<std::size_t>(length)));
}

void XMLCALL BodyParser::on_cdata_start(void* self) { static_cast<BodyParser*>(self)->in_cdata_ = true; }
void XMLCALL BodyParser::on_cdata_end(void* self) { static_cast<BodyParser*>(self)->in_cdata_ = false; }

void XMLCALL BodyParser::on_entity_declaration(void* self, const XML_Char*, int, const XML_Char*, int,
                                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    // Entities a document declares for itself are never expanded: they are how a
    // small file asks for unbounded memory.
    static_cast<BodyParser*>(self)->fail("ill-formed document: entity declarations are not accepted");
}

void BodyParser::append_display_text(std::string_view text) {
    current_->text += text;
    if (!current_->runs.empty()) current_->runs.back().text += text;
}

void BodyParser::start_element(std::string_view name, std::size_t p, std::size_t q, bool empty) {
    if (at_body_level() && !current_) {
        if (name == "w:sectPr") {
            if (!final_sectpr_) final_sectpr_ = ElementSpan{p, empty ? q : element_end(source_, p, name)};
            if (!tail_mark_) tail_mark_ = p;
        } else if (empty && name == "w:p") {
            Paragraph paragraph;
            paragraph.start_tag = start_tag_of_empty(source_.substr(p, q - p));
            add_block(Block{std::move(paragraph)}, p, q);
        } else if (empty) {
            ElementBlock element;
            element.name = std::string(name);
            add_block(Block{std::move(element)}, p, q);
        } else {
            current_.emplace();
            current_->name = std::string(name);
            current_->start = p;
            current_->gather = gather_paragraph_display_ || name != "w:p";
        }
    } else if (current_) {
        inner_element(name, p, q, empty);
        if (error_) return;
        if (!current_->gather) {
            // Nothing to collect.
        } else if (empty) {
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
        }
    }
    if (!empty) names_.emplace_back(name);
}

void BodyParser::inner_element(std::string_view name, std::size_t p, std::size_t q, bool empty) {
    if (name == "w:pPr" && names_.back() == "w:p") {
        std::size_t end = q;
        if (!empty) {
            const ElementEnds::End found = ppr_ends_.end_of(p);
            if (found.kind == ElementEnds::Kind::NoEnd) return fail("w:pPr has no end");
            if (found.kind == ElementEnds::Kind::Unclosed) return fail("an unclosed tag");
            end = found.end;
        }
        current_->ppr = ElementSpan{p, end};
    } else if (!current_->gather) {
        return;
    } else if (name == "w:r") {
        current_->runs.emplace_back();
        current_->run_rprs.emplace_back();
    } else if (name == "w:rPr" && names_.back() == "w:r" && !current_->runs.empty()) {
        // The span is completed by its end tag, so nested elements cost nothing extra.
        const std::size_t run = current_->runs.size() - 1;
        if (empty)
            current_->run_rprs[run] = ElementSpan{p, q};
        else
            open_rprs_.push_back(OpenRunProperties{run, p, names_.size() + 1});
    }
}

void BodyParser::end_element(std::string_view name, std::size_t p, std::size_t q) {
    if (name == "w:rPr" && !open_rprs_.empty() && open_rprs_.back().depth == names_.size()) {
        if (current_) current_->run_rprs[open_rprs_.back().run] = ElementSpan{open_rprs_.back().start, q};
        open_rprs_.pop_back();
    }
    names_.pop_back();
    if (name == "w:t" || name == "w:delText") in_text_ = false;
    if (name == "w:body" && !tail_mark_) tail_mark_ = p;
    if (at_body_level() && current_) finish_block(q);
}

void BodyParser::add_block(Block block, std::size_t start, std::size_t end) {
    finished_.push_back(FinishedBlock{std::make_shared<const Block>(std::move(block)), start, end});
}

void BodyParser::finish_block(std::size_t end) {
    OpenBlock open = std::move(*current_);
    current_.reset();
    in_text_ = false;
    open_rprs_.clear();
    const std::string_view xml = source_.substr(open.start, end - open.start);
    if (open.name == "w:p") {
        if (auto paragraph = read_paragraph(xml)) return add_block(Block{std::move(*paragraph)}, open.start, end);
    }
    if (!open.gather) return add_block(Block{element_of_paragraph(xml)}, open.start, end);
    finish_element_block(std::move(open), end);
}

void BodyParser::finish_element_block(OpenBlock&& open, std::size_t end) {
    ElementBlock element;
    element.name = std::move(open.name);
    element.text = std::move(open.text);
    element.ppr = text_of(open.ppr);
    element.style = std::move(open.style);
    for (std::size_t i = 0; i < open.runs.size(); ++i) {
        if (open.runs[i].text.empty()) continue;
        open.runs[i].rpr = text_of(open.run_rprs[i]);
        element.runs.push_back(std::move(open.runs[i]));
    }
    if (!element.ppr.empty())
        if (auto span = find_child_element(element.ppr, "w:sectPr"))
            element.sectpr = element.ppr.substr(span->start, span->end - span->start);
    if (element.name == "w:tbl")
        if (auto table = Table::parse(source_.substr(open.start, end - open.start), table_depth_ + 1))
            element.table = std::make_shared<Table>(std::move(*table));
    add_block(Block{std::move(element)}, open.start, end);
}

// A paragraph that cannot be edited run by run is kept as an element; its display
// text and runs come from parsing it again on its own, this time collecting them.
ElementBlock BodyParser::element_of_paragraph(std::string_view xml) {
    const std::string wrapped = "<w:document><w:body>" + std::string(xml) + "</w:body></w:document>";
    auto body = BodyParser(wrapped, true).parse();
    if (body && body->blocks.size() == 1)
        if (const ElementBlock* element = body->blocks[0]->element()) return *element;
    ElementBlock element;
    element.name = "w:p";
    return element;
}

std::string BodyParser::parser_error() const {
    const XML_Error code = XML_GetErrorCode(parser_);
    std::string detail = std::string(XML_ErrorString(code)) + " at line " +
                         std::to_string(XML_GetCurrentLineNumber(parser_)) + ", column " +
                         std::to_string(XML_GetCurrentColumnNumber(parser_));
    switch (code) {
        case XML_ERROR_TAG_MISMATCH:
        case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        case XML_ERROR_MISPLACED_XML_PI:
            return "ill-formed document: " + detail;
        case XML_ERROR_DUPLICATE_ATTRIBUTE:
            return "error while parsing attribute: " + detail;
        default:
            return "syntax error: " + detail;
    }
}

Body BodyParser::make_body() {
    auto parsed = std::make_shared<ParsedSource>();
    parsed->source = std::string(source_);
    parsed->final_sectpr = final_sectpr_;
    Body body;
    body.blocks.reserve(finished_.size());
    parsed->spans.reserve(finished_.size());
    std::size_t previous_end = finished_.empty() ? 0 : finished_.front().start;
    for (std::size_t i = 0; i < finished_.size(); ++i) {
        FinishedBlock& block = finished_[i];
        SourceSpan span;
        span.gap_start = previous_end;
        span.start = block.start;
        span.end = block.end;
        if (const Paragraph* paragraph = block.block->paragraph()) span.fresh_xml = paragraph->to_xml();
        parsed->spans.push_back(std::move(span));
        body.blocks.push_back(std::move(block.block));
        body.span_index.emplace_back(i);
        previous_end = block.end;
    }
    if (finished_.empty()) {
        parsed->head_end = parsed->tail_start = tail_mark_.value_or(source_.size());
    } else {
        parsed->head_end = finished_.front().start;
        parsed->tail_start = finished_.back().end;
    }
    const std::string_view source = source_;
    body.next_id = next_unused_w_id(std::span(&source, 1), 1);
    body.parsed = std::move(parsed);
    return body;
}

std::expected<Body, std::string> BodyParser::parse() {
    if (auto bad = find_invalid_utf8(source_))
        return std::unexpected("cannot decode input using UTF-8: " + describe_utf8_error(*bad));
    const ParserLease lease;
    if (!lease.parser) return std::unexpected("I/O error: out of memory");
    parser_ = lease.parser;
    XML_SetUserData(parser_, this);
    // No external DTD is read and no parameter entities are parsed; a reference to an
    // entity nobody declared is passed over instead of failing the whole text.
    XML_UseForeignDTD(parser_, XML_TRUE);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetEntityDeclHandler(parser_, &on_entity_declaration);
    XML_SetElementHandler(parser_, &on_start, &on_end);
    XML_SetCharacterDataHandler(parser_, &on_text);
    XML_SetCdataSectionHandler(parser_, &on_cdata_start, &on_cdata_end);
    // The text is fed as not final: an element still open at its end is simply not a
    // block, as the tail keeps it. The declaration goes first, as a copy that does not
    // claim to be standalone (see below); offsets count on across the pieces.
    const std::string declaration = declaration_for_parsing(source_);
    if (!feed(declaration)) return std::unexpected(error_ ? *error_ : parser_error());
    for (std::size_t at = declaration.size(); at < source_.size(); at += kFeedChunk) {
        if (!feed(source_.substr(at, std::min(kFeedChunk, source_.size() - at))))
            return std::unexpected(error_ ? *error_ : parser_error());
    }
    return make_body();
}

}  // namespace

std::expected<Body, std::string> parse_body(std::string_view text, int table_depth) {
    return BodyParser(text, false, table_depth).parse();
}

std::expected<Body, std::string> Body::parse(std::string_view text) { return parse_body(text, 0); }

}  // namespace docx
