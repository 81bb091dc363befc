/*
 * Cuts XML text into a flat list of tokens and reads plain text out of run markup with it.
 * xml_tokens goes from one "<" to the next, using tag_end for tags and end_after for other
 * constructs. The tokens hold offsets and views, so the text must outlive them. runs_xml_text
 * walks that list with two pieces of state, the run depth and whether a text element is open.
 */
#include "docx/xml/xml_tokens.hpp"

#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_reads.hpp"

namespace docx {

namespace {

XmlToken tag_token(std::string_view text, std::size_t lt, std::size_t end) {
    const std::string_view tag = text.substr(lt, end - lt);
    if (tag.starts_with("</")) {
        std::string_view name = tag.substr(2);
        while (name.ends_with('>')) name.remove_suffix(1);
        return {XmlTokenKind::EndTag, trim_white_space(name), lt, end};
    }
    const XmlTokenKind kind = tag.size() >= 2 && tag.ends_with("/>") ? XmlTokenKind::EmptyTag : XmlTokenKind::StartTag;
    const std::string_view rest = tag.substr(1);
    // The name stops at the first blank, slash or ">", so attributes are left out; a tag cut off
    // before any of these gives all that remains.
    return {kind, rest.substr(0, rest.find_first_of("\t\n\r />")), lt, end};
}

}  // namespace

std::size_t end_after(std::string_view text, std::size_t from, std::string_view terminator) {
    const std::size_t at = text.find(terminator, from);
    // An unterminated construct swallows the rest of the text, which also lets the tokenizer's
    // loop finish.
    return at == npos ? text.size() : at + terminator.size();
}

std::size_t tag_end(std::string_view text, std::size_t lt) {
    char quote = 0;
    for (std::size_t i = lt + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return text.size();
}

// The tokens are contiguous: each starts where the one before it ended, so together they cover the
// text without gaps.
std::vector<XmlToken> xml_tokens(std::string_view text) {
    count_xml_read();
    std::vector<XmlToken> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lt = text.find('<', pos);
        if (lt == npos) {
            tokens.push_back({XmlTokenKind::Text, {}, pos, text.size()});
            break;
        }
        if (lt > pos) tokens.push_back({XmlTokenKind::Text, {}, pos, lt});
        const std::string_view rest = text.substr(lt);
        // Comments and CDATA are tested before the general "<!" case, because their content may
        // hold a ">" that must not end them.
        if (rest.starts_with("<!--")) {
            tokens.push_back({XmlTokenKind::Other, {}, lt, end_after(text, lt, "-->")});
        } else if (rest.starts_with("<![CDATA[")) {
            tokens.push_back({XmlTokenKind::Other, {}, lt, end_after(text, lt, "]]>")});
        } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
            tokens.push_back({XmlTokenKind::Other, {}, lt, end_after(text, lt, ">")});
        } else {
            tokens.push_back(tag_token(text, lt, tag_end(text, lt)));
        }
        // The end lies past the "<" just read, so each round moves forward.
        pos = tokens.back().end;
    }
    return tokens;
}

std::string decode_entities(std::string_view text) {
    // The limit of 10 is what leaves an "&" alone when its ";" is 11 bytes away.
    return decode_references(text, {.undecoded = ReferenceRules::Undecoded::Keep, .longest_name = 10});
}

// Text is taken from w:t wherever it stands, while tabs and breaks count only inside a w:r. A run
// holding "a", a w:tab and "b" gives "a", TAB, "b"; the same w:tab within paragraph properties,
// outside a run, gives nothing.
std::string runs_xml_text(std::string_view xml, bool include_deleted) {
    std::string out;
    int depth = 0;
    bool in_text = false;
    for (const XmlToken& token : xml_tokens(xml)) {
        switch (token.kind) {
            case XmlTokenKind::StartTag:
                if (token.name == "w:r")
                    ++depth;
                else if (token.name == "w:t" || (include_deleted && token.name == "w:delText"))
                    in_text = true;
                break;
            case XmlTokenKind::EndTag:
                if (token.name == "w:r")
                    depth = depth > 0 ? depth - 1 : 0;
                else if (token.name == "w:t" || token.name == "w:delText")
                    in_text = false;
                break;
            case XmlTokenKind::EmptyTag:
                if (depth == 0) break;
                if (token.name == "w:tab") {
                    out.push_back('\t');
                } else if (token.name == "w:br") {
                    const auto type = attribute_value(xml.substr(token.start, token.end - token.start), "w:type");
                    // A break with no w:type, or with another value, is an ordinary line break.
                    out.push_back(type == "page" ? '\f' : type == "column" ? '\x0E' : '\n');
                }
                break;
            case XmlTokenKind::Text:
                // White space between elements also arrives as Text, and the flag keeps it out.
                if (in_text) out.append(decode_entities(xml.substr(token.start, token.end - token.start)));
                break;
            // Comments, CDATA sections and declarations add nothing, even inside a w:t.
            case XmlTokenKind::Other:
                break;
        }
    }
    return out;
}

}  // namespace docx
