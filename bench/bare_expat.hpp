#pragma once
// The baseline for parsing figures: one pass of expat over a text with no handler
// beyond one that counts start tags, and no namespace processing.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <expat.h>
#include <string_view>

namespace bench {

// The number of elements in `text`; exits when expat refuses it.
inline std::size_t bare_expat_elements(std::string_view text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    std::size_t elements = 0;
    XML_SetUserData(parser, &elements);
    XML_SetStartElementHandler(
        parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<std::size_t*>(data); });
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    bool ok = true;
    for (std::size_t at = 0; ok && at < text.size(); at += kChunk) {
        const std::size_t size = std::min(kChunk, text.size() - at);
        ok = XML_Parse(parser, text.data() + at, static_cast<int>(size), XML_FALSE) == XML_STATUS_OK;
    }
    if (!ok) {
        std::fprintf(stderr, "error: expat: %s\n", XML_ErrorString(XML_GetErrorCode(parser)));
        std::exit(1);
    }
    XML_ParserFree(parser);
    return elements;
}

}  // namespace bench
