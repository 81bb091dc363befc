/*
 * Runs a whole text through expat and keeps just the name of the first element started. The
 * handlers are plain C callbacks, so they reach the result through a RootCheck passed as user
 * data, which lives on the stack for the duration of the parse. A parse error, an entity
 * declaration or a parser that could not be created all give the same empty result.
 */
#include "docx/xml/well_formed.hpp"

#include <algorithm>
#include <climits>
#include <expat.h>
#include <memory>

namespace docx {

namespace {

struct RootCheck {
    XML_Parser parser = nullptr;
    std::optional<std::string> root;
    bool refused = false;
};

}  // namespace

std::optional<std::string> well_formed_root_name(std::string_view text) {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                              &XML_ParserFree);
    if (!parser) return std::nullopt;
    RootCheck check{parser.get(), std::nullopt, false};
    XML_SetUserData(parser.get(), &check);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetStartElementHandler(parser.get(), [](void* data, const XML_Char* name, const XML_Char**) {
        auto& c = *static_cast<RootCheck*>(data);
        // Later start tags are nested elements, so the first name is kept.
        if (!c.root) c.root = name;
    });
    XML_SetEntityDeclHandler(parser.get(), [](void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                              const XML_Char*, const XML_Char*, const XML_Char*) {
        auto& c = *static_cast<RootCheck*>(data);
        c.refused = true;
        // Stopping without the option to resume makes XML_Parse report an error, so the rest of
        // the text is not read.
        XML_StopParser(c.parser, XML_FALSE);
    });
    // XML_Parse takes an int length: feed a large text in pieces.
    constexpr std::size_t piece = INT_MAX / 2;
    std::size_t at = 0;
    // The body runs at least once, so an empty text still gets a final call, in which expat
    // reports that there is no element.
    do {
        const std::size_t length = std::min(piece, text.size() - at);
        const bool last = at + length == text.size();
        if (XML_Parse(parser.get(), text.data() + at, static_cast<int>(length), last ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK)
            return std::nullopt;
        at += length;
    } while (at < text.size());
    if (check.refused) return std::nullopt;
    return check.root;
}

}  // namespace docx
