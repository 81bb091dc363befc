// Parses a w:body into blocks in one pass of expat over the text. Element names are
// matched as written, prefix included; namespaces are not resolved.

#include "docx/body/body.hpp"
#include "docx/body/detail/body_builder.hpp"
#include "docx/body/table.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <expat.h>
#include <random>

namespace docx {

namespace {

// Expat copies what it is fed into its own buffer: small pieces keep that buffer hot.
constexpr std::size_t kFeedChunk = std::size_t{1} << 16;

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

// One pass of expat over a text, handing its events to a body builder.
struct ExpatPass {
    XML_Parser parser;
    BodyBuilder& builder;
    std::string_view source;
    bool entity_declared = false;

    void stop_when_failed() {
        if (builder.error()) XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char**) {
    auto& pass = *static_cast<ExpatPass*>(data);
    const auto p = static_cast<std::size_t>(XML_GetCurrentByteIndex(pass.parser));
    const auto q = p + static_cast<std::size_t>(XML_GetCurrentByteCount(pass.parser));
    const bool empty = q >= p + 2 && pass.source.substr(q - 2, 2) == "/>";
    pass.builder.start_element(name, p, q, empty);
    pass.stop_when_failed();
}

void XMLCALL on_end(void* data, const XML_Char* name) {
    auto& pass = *static_cast<ExpatPass*>(data);
    const auto count = XML_GetCurrentByteCount(pass.parser);
    if (count == 0) return;  // the end of an empty-element tag, handled at its start
    const auto p = static_cast<std::size_t>(XML_GetCurrentByteIndex(pass.parser));
    pass.builder.end_element(name, p, p + static_cast<std::size_t>(count));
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

}  // namespace

std::expected<Body, std::string> parse_body_text(std::string owned, BodyBuilder::Options options) {
    const std::string_view text = owned;
    if (auto bad = find_invalid_utf8(text))
        return std::unexpected("cannot decode input using UTF-8: " + describe_utf8_error(*bad));
    const ParserLease lease;
    if (!lease.parser) return std::unexpected("I/O error: out of memory");
    BodyBuilder builder(text, options);
    ExpatPass pass{lease.parser, builder, text};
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
    auto failure = [&]() -> std::string {
        if (builder.error()) return *builder.error();
        if (pass.entity_declared) return "ill-formed document: entity declarations are not accepted";
        return parser_error(lease.parser);
    };
    auto feed = [&](std::string_view piece) {
        return XML_Parse(lease.parser, piece.data(), static_cast<int>(piece.size()), XML_FALSE) == XML_STATUS_OK;
    };
    // The text is fed as not final: an element still open at its end is simply not a
    // block, as the tail keeps it. The declaration goes first, as a copy that does not
    // claim to be standalone (see above); offsets count on across the pieces.
    const std::string declaration = declaration_for_parsing(text);
    if (!feed(declaration)) return std::unexpected(failure());
    for (std::size_t at = declaration.size(); at < text.size(); at += kFeedChunk)
        if (!feed(text.substr(at, std::min(kFeedChunk, text.size() - at)))) return std::unexpected(failure());
    return builder.finish(std::move(owned));
}

std::expected<Body, std::string> parse_body(std::string_view text, int table_depth) {
    return parse_body_text(std::string(text), {.gather_paragraph_display = false, .table_depth = table_depth});
}

std::expected<Body, std::string> Body::parse(std::string_view text) { return parse_body(text, 0); }

std::expected<Body, std::string> Body::parse_text(std::string text) {
    return parse_body_text(std::move(text), {.gather_paragraph_display = false, .table_depth = 0});
}

}  // namespace docx
