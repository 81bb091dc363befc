// Parses a w:body into blocks in one pass of expat over the text. Element names are
// matched as written, prefix included; namespaces are not resolved.

#include "docx/body/body.hpp"
#include "docx/body/detail/body_builder.hpp"
#include "docx/body/detail/body_cuts.hpp"
#include "docx/body/detail/usable_cores.hpp"
#include "docx/body/element_budget.hpp"
#include "docx/body/table.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <atomic>
#include <expat.h>
#include <latch>
#include <limits>
#include <mutex>
#include <random>
#include <sched.h>
#include <thread>

namespace docx {

namespace {

// Expat copies what it is fed into its own buffer: small pieces keep that buffer hot.
constexpr std::size_t kFeedChunk = std::size_t{1} << 16;
// A parser sums its elements' charges and adds them to the shared budget this many at a
// time, so that parsers on several threads seldom touch the shared count.
constexpr std::uint64_t kChargesAddedAtOnce = std::uint64_t{1} << 18;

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

// One pass of expat, handing the events of one stretch of a text to a body builder.
// The fed bytes from `fed_begin` up to `fed_end` are the stretch's, fed byte
// `fed_begin` being byte `source_begin` of `source`; the events of the bytes around
// them (the tags a stretch is wrapped in) are not handed over.
struct ExpatPass {
    XML_Parser parser;
    BodyBuilder& builder;
    std::string_view source;
    std::size_t fed_begin = 0;
    std::size_t fed_end = std::numeric_limits<std::size_t>::max();
    std::size_t source_begin = 0;
    bool entity_declared = false;
    // The budget a main text's elements are charged to, if any, and their charges not
    // added to it yet.
    ElementBudget* budget = nullptr;
    ElementCharges charges;

    void stop_when_failed() {
        if (builder.error()) XML_StopParser(parser, XML_FALSE);
    }
    // Charges an element of the stretch, `counted`, or follows one around it; stops the
    // parse once the budget is spent.
    void charge(const XML_Char* name, bool counted) {
        if (!budget) return;
        charges.start(name, counted);
        if (charges.pending() >= kChargesAddedAtOnce && !add_charges()) XML_StopParser(parser, XML_FALSE);
    }
    void charged_end() {
        if (budget) charges.end();
    }
    bool add_charges() { return budget->spend(charges.take()); }
    // Where in `source` the event being reported starts; none outside the stretch.
    std::optional<std::size_t> offset() const {
        const auto fed = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser));
        if (fed < fed_begin || fed >= fed_end) return std::nullopt;
        return fed - fed_begin + source_begin;
    }
};

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char**) {
    auto& pass = *static_cast<ExpatPass*>(data);
    const std::optional<std::size_t> p = pass.offset();
    pass.charge(name, p.has_value());
    if (!p) return;
    const auto q = *p + static_cast<std::size_t>(XML_GetCurrentByteCount(pass.parser));
    const bool empty = q >= *p + 2 && pass.source.substr(q - 2, 2) == "/>";
    pass.builder.start_element(name, *p, q, empty);
    pass.stop_when_failed();
}

void XMLCALL on_end(void* data, const XML_Char* name) {
    auto& pass = *static_cast<ExpatPass*>(data);
    pass.charged_end();
    const auto count = XML_GetCurrentByteCount(pass.parser);
    if (count == 0) return;  // the end of an empty-element tag, handled at its start
    const std::optional<std::size_t> p = pass.offset();
    if (!p) return;
    pass.builder.end_element(name, *p, *p + static_cast<std::size_t>(count));
    pass.stop_when_failed();
}

void XMLCALL on_text(void* data, const XML_Char* text, int length) {
    static_cast<ExpatPass*>(data)->builder.text(std::string_view(text, static_cast<std::size_t>(length)));
}

void XMLCALL on_cdata_start(void* data) { static_cast<ExpatPass*>(data)->builder.cdata(true); }
void XMLCALL on_cdata_end(void* data) { static_cast<ExpatPass*>(data)->builder.cdata(false); }
void XMLCALL on_comment(void* data, const XML_Char*) { static_cast<ExpatPass*>(data)->builder.markup(); }
void XMLCALL on_instruction(void* data, const XML_Char*, const XML_Char*) {
    static_cast<ExpatPass*>(data)->builder.markup();
}

void XMLCALL on_entity_declaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                   const XML_Char*, const XML_Char*, const XML_Char*) {
    // Entities a document declares for itself are never expanded: they are how a
    // small file asks for unbounded memory.
    auto& pass = *static_cast<ExpatPass*>(data);
    pass.entity_declared = true;
    XML_StopParser(pass.parser, XML_FALSE);
}

std::string parser_error(XML_Parser parser) {
    const XML_Error code = XML_GetErrorCode(parser);
    std::string detail = std::string(XML_ErrorString(code)) + " at line " +
                         std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                         std::to_string(XML_GetCurrentColumnNumber(parser));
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

// One stretch of a text as it is fed to expat: `head`, then the text's bytes from
// `begin` to `end`, then `closing` as the end of the input. Without a closing the input
// is left open: an element still open at the end of a part is simply not a block, as
// the tail keeps it. A `wrapped` head is markup of the stretch's own (the declaration
// and the start tags around a stretch from inside the body), whose events are not handed
// over; else the head stands in for the text's first bytes, which it is as long as.
struct Stretch {
    std::string_view head;
    bool wrapped = false;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view closing;
};

// What a parse that spent its budget says; the budget tells its reader the rest.
constexpr std::string_view kBudgetSpent = "the text holds more than its budget of elements";

// Parses a stretch into a builder, charging its elements to `budget` if there is one;
// the sentence that ended it, if one did.
std::optional<std::string> parse_stretch(BodyBuilder& builder, std::string_view text, const Stretch& stretch,
                                         ElementBudget* budget = nullptr) {
    const ParserLease lease;
    if (!lease.parser) return "I/O error: out of memory";
    ExpatPass pass{lease.parser, builder, text};
    pass.budget = budget;
    if (stretch.wrapped) {
        pass.fed_begin = stretch.head.size();
        pass.source_begin = stretch.begin;
    }
    if (!stretch.closing.empty()) pass.fed_end = pass.fed_begin + stretch.end - pass.source_begin;
    XML_SetUserData(lease.parser, &pass);
    // No external DTD is read and no parameter entities are parsed; a reference to an
    // entity nobody declared is passed over instead of failing the whole text.
    XML_UseForeignDTD(lease.parser, XML_TRUE);
    XML_SetParamEntityParsing(lease.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetEntityDeclHandler(lease.parser, &on_entity_declaration);
    XML_SetElementHandler(lease.parser, &on_start, &on_end);
    XML_SetCharacterDataHandler(lease.parser, &on_text);
    XML_SetCdataSectionHandler(lease.parser, &on_cdata_start, &on_cdata_end);
    XML_SetCommentHandler(lease.parser, &on_comment);
    XML_SetProcessingInstructionHandler(lease.parser, &on_instruction);
    auto feed = [&](std::string_view piece, bool final) {
        return XML_Parse(lease.parser, piece.data(), static_cast<int>(piece.size()), final ? XML_TRUE : XML_FALSE) ==
               XML_STATUS_OK;
    };
    bool fed = feed(stretch.head, false);
    for (std::size_t at = stretch.begin; fed && at < stretch.end; at += kFeedChunk)
        fed = feed(text.substr(at, std::min(kFeedChunk, stretch.end - at)), false);
    if (fed && !stretch.closing.empty()) fed = feed(stretch.closing, true);
    if (budget && !pass.add_charges()) return std::string(kBudgetSpent);
    if (fed) return std::nullopt;
    if (builder.error()) return *builder.error();
    if (pass.entity_declared) return "ill-formed document: entity declarations are not accepted";
    return parser_error(lease.parser);
}

// A part's body is cut into pieces of about this size at least: below it, starting a
// thread costs about what the piece saves. There are a few more pieces than cores, so
// that a thread the machine starts late leaves less work to the others.
constexpr std::size_t kPieceBytes = std::size_t{128} << 10;
constexpr std::size_t kPiecesPerCore = 2;

// Parses a text held unpacked (the tables and cell bodies read take windows onto it),
// which becomes the body's source.
std::expected<Body, std::string> parse_kept_text(SourceText kept, BodyBuilder::Options options,
                                                ElementBudget* budget = nullptr) {
    const std::string_view text = kept.plain();
    if (auto bad = find_invalid_utf8(text))
        return std::unexpected("cannot decode input using UTF-8: " + describe_utf8_error(*bad));
    BodyBuilder builder(kept, options);
    // The declaration goes first as a copy that does not claim to be standalone (see
    // above); offsets count on across the pieces.
    const std::string declaration = declaration_for_parsing(text);
    const Stretch whole{.head = declaration, .begin = declaration.size(), .end = text.size(), .closing = {}};
    if (budget) budget->start(text.size());
    if (auto failed = parse_stretch(builder, text, whole, budget)) return std::unexpected(std::move(*failed));
    return builder.finish(std::move(kept));
}

}  // namespace

std::expected<Body, std::string> parse_body_text(std::string text, BodyBuilder::Options options) {
    return parse_kept_text(SourceText::unpacked(std::move(text)), options);
}

std::expected<Body, std::string> parse_body_in_pieces(std::string owned, std::size_t pieces, ElementBudget* budget) {
    const BodyBuilder::Options options{.gather_paragraph_display = false, .table_depth = 0};
    SourceText kept = SourceText::unpacked(std::move(owned));
    // A stretch read whole is packed at once: a piece's builder reads only its own
    // stretch once the scans and cuts are made.
    kept.start_packing();
    const std::string_view text = kept.plain();
    if (budget) budget->start(text.size());
    const std::string declaration = declaration_for_parsing(text);
    // The scans of the whole text that every piece shares are made once, by whichever
    // comes first: the first helper thread as it starts, or this thread once it has
    // found the cuts.
    std::optional<BodyBuilder> first;
    std::once_flag scans_made;
    auto make_scans = [&] {
        std::call_once(scans_made, [&] {
            try {
                first.emplace(kept, options);
                first->share_scans();
            } catch (...) {
                first.reset();
            }
        });
    };
    std::optional<BodyCuts> cuts;
    std::size_t count = 0;
    auto bound = [&](std::size_t i) { return i == 0 ? 0 : i == count ? text.size() : cuts->cuts[i - 1]; };
    std::string wrapper;
    std::string closing;
    // The names of the root and body elements, which the builders of the later pieces
    // hold as their own: the first piece's bytes may be packed while they are read.
    std::string root;
    std::string body;
    std::vector<std::unique_ptr<BodyBuilder>> rest;
    // Per piece, whether it is not read (yet, or for good: it failed). Then the text is
    // parsed again in one pass, which says what is wrong in the same words as always.
    std::vector<char> unread(pieces, 1);
    auto parse_piece = [&](std::size_t i) {
        const std::size_t begin = bound(i);
        const std::size_t end = bound(i + 1);
        try {
            if (find_invalid_utf8(text.substr(begin, end - begin))) return;
            std::optional<std::string> failure;
            if (i == 0) {
                failure = parse_stretch(
                    *first, text, {.head = declaration, .begin = declaration.size(), .end = end, .closing = closing},
                    budget);
            } else {
                const std::string_view closing_of_piece = i + 1 == count ? std::string_view() : closing;
                failure = parse_stretch(
                    *rest[i - 1], text,
                    {.head = wrapper, .wrapped = true, .begin = begin, .end = end, .closing = closing_of_piece},
                    budget);
            }
            unread[i] = failure.has_value();
            if (!failure) kept.read_for_good(begin, end);
        } catch (...) {
        }
    };
    // Pieces go to whichever thread asks next: one that starts late finds them taken.
    std::atomic<std::size_t> next_piece{0};
    auto parse_pieces = [&] {
        for (std::size_t i = next_piece++; i < count; i = next_piece++) parse_piece(i);
    };
    std::exception_ptr preparing_failed;
    {
        // Threads can take milliseconds to start on a busy machine: they start first,
        // and wait while this thread finds the cuts.
        std::latch ready(1);
        std::vector<std::jthread> helpers;
        const std::size_t threads = std::min(pieces, usable_cores());
        try {
            helpers.reserve(threads - 1);
            for (std::size_t t = 1; t < threads; ++t)
                helpers.emplace_back([&, t] {
                    if (t == 1) make_scans();
                    ready.wait();
                    parse_pieces();
                });
        } catch (...) {
            // Fewer helpers: this thread reads what they would have.
        }
        try {
            cuts = find_body_cuts(text, pieces);
            make_scans();
            if (cuts && first) {
                root = cuts->root;
                body = cuts->body;
                wrapper = declaration + "<" + root + "><" + body + ">";
                closing = "</" + body + "></" + root + ">";
                for (std::size_t i = 1; i <= cuts->cuts.size(); ++i)
                    rest.push_back(std::make_unique<BodyBuilder>(*first, root, body));
                count = cuts->cuts.size() + 1;
            }
        } catch (...) {
            preparing_failed = std::current_exception();
            count = 0;
        }
        ready.count_down();
        parse_pieces();
    }
    if (preparing_failed) std::rethrow_exception(preparing_failed);
    // A text past its budget is not parsed again: it would only spend it again.
    if (budget && budget->exceeded()) return std::unexpected(std::string(kBudgetSpent));
    if (count == 0 || std::find(unread.begin(), unread.begin() + static_cast<std::ptrdiff_t>(count), 1) !=
                          unread.begin() + static_cast<std::ptrdiff_t>(count)) {
        rest.clear();
        first.reset();
        kept.unpack_early();
        return parse_kept_text(std::move(kept), options, budget);
    }
    first->append(std::move(rest));
    return first->finish(std::move(kept));
}

std::expected<Body, std::string> parse_body(std::string_view text, int table_depth) {
    return parse_body_text(std::string(text), {.gather_paragraph_display = false, .table_depth = table_depth});
}

std::expected<Body, std::string> Body::parse(std::string_view text) { return parse_text(std::string(text)); }

namespace {

std::expected<Body, std::string> parse_whole_text(std::string text, ElementBudget* budget) {
    // On one core the pieces would only add the cutting to the same work.
    const std::size_t cores = usable_cores();
    const std::size_t pieces = cores > 1 ? std::min(kPiecesPerCore * cores, text.size() / kPieceBytes) : 1;
    if (pieces > 1) return parse_body_in_pieces(std::move(text), pieces, budget);
    return parse_kept_text(SourceText::unpacked(std::move(text)), {.gather_paragraph_display = false, .table_depth = 0},
                           budget);
}

}  // namespace

std::expected<Body, std::string> Body::parse_text(std::string text) { return parse_whole_text(std::move(text), nullptr); }

std::expected<Body, std::string> parse_main_text(std::string text, ElementBudget& budget) {
    return parse_whole_text(std::move(text), &budget);
}

}  // namespace docx
