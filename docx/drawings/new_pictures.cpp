/*
 * Builds the run for a new inline picture and works out an unused id for it from existing markup.
 * The caller gets the id from next_drawing_id and hands it to inline_picture_run_xml, which writes
 * sizes and id without checking them. An id is new only with respect to the XML that was scanned.
 */
#include "docx/drawings/new_pictures.hpp"

#include "docx/drawings/drawing_props.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>

namespace docx {

namespace {

// Declared on the generated elements themselves, so the run does not depend on the document
// declaring wp, a, pic or r. Only the w prefix must already be in scope.
constexpr std::string_view kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

}  // namespace

std::string inline_picture_run_xml(std::string_view rel_id, std::int64_t cx, std::int64_t cy, std::int64_t id,
                                   std::string_view name) {
    // The size is written twice, in wp:extent and in the shape's a:ext, and both must agree.
    const std::string cx_text = std::to_string(cx);
    const std::string cy_text = std::to_string(cy);
    const std::string id_text = std::to_string(id);
    std::string xml = R"(<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0" xmlns:wp=")";
    xml.append(kDrawingNamespace);
    xml.append(R"("><wp:extent cx=")").append(cx_text).append(R"(" cy=")").append(cy_text);
    xml.append(R"("/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:docPr id=")").append(id_text);
    xml.append(R"(" name="Picture )").append(id_text);
    xml.append(R"("/><wp:cNvGraphicFramePr><a:graphicFrameLocks xmlns:a=")").append(kMainNamespace);
    // Declares the a prefix again because a:graphic is a sibling of the frame properties, outside
    // the scope of the declaration on a:graphicFrameLocks.
    xml.append(R"(" noChangeAspect="1"/></wp:cNvGraphicFramePr><a:graphic xmlns:a=")").append(kMainNamespace);
    xml.append(R"("><a:graphicData uri=")").append(kPictureNamespace);
    xml.append(R"("><pic:pic xmlns:pic=")").append(kPictureNamespace);
    xml.append(R"("><pic:nvPicPr><pic:cNvPr id="0" name=")").append(escape_xml_attribute(name));
    xml.append(R"("/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=")");
    xml.append(escape_xml_attribute(rel_id));
    xml.append(R"(" xmlns:r=")").append(kRelationshipsNamespace);
    xml.append(R"("/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x="0" y="0"/>)");
    xml.append(R"(<a:ext cx=")").append(cx_text).append(R"(" cy=")").append(cy_text);
    xml.append(R"("/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>)"
               R"(</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)");
    return xml;
}

// Starting from 0 means negative, absent or unreadable ids have no effect. Ids 3 and 12 give 12,
// and XML without drawings gives 0, so the first id handed out is 1.
std::int64_t max_drawing_id(std::string_view xml) {
    std::int64_t max = 0;
    for (std::size_t at = xml.find("<wp:docPr"); at != std::string_view::npos; at = xml.find("<wp:docPr", at)) {
        const std::string_view tag = start_tag_of(xml.substr(at));
        max = std::max(max, parse_int_or_zero(attribute_value(tag, "id")));
        // Moves past the tag just read; the search resumes at `at` itself and would otherwise find
        // it again.
        at += tag.size();
    }
    return max;
}

// The ids come from a file, and a plain + 1 on the largest 64-bit value would be signed overflow.
std::int64_t next_drawing_id(std::string_view xml) { return add_saturating(max_drawing_id(xml), std::int64_t{1}); }

}  // namespace docx
