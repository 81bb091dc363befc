#pragma once
// The namespace addresses and relationship-type bases that the document model reads
// and writes, each spelled once. Prefixes named below are the ones new parts bind.

#include <initializer_list>
#include <string>
#include <string_view>

namespace docx {

// WordprocessingML ("w"), transitional and strict.
inline constexpr std::string_view wordprocessingml_namespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view strict_wordprocessingml_namespace =
    "http://purl.oclc.org/ooxml/wordprocessingml/main";

// Relationship types are a base followed by a kind such as "styles"; the transitional
// base is the one new relationships are written with.
inline constexpr std::string_view transitional_relationship_type_base =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline constexpr std::string_view strict_relationship_type_base =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/";

// The package's own parts: relationships parts and the content types part.
inline constexpr std::string_view package_relationships_namespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view content_types_namespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";

// Relationship ids in markup ("r"), math ("m") and markup compatibility ("mc").
inline constexpr std::string_view relationships_namespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view math_namespace = "http://schemas.openxmlformats.org/officeDocument/2006/math";
inline constexpr std::string_view markup_compatibility_namespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// DrawingML: wordprocessing drawings ("wp"), the main namespace ("a"), pictures ("pic").
inline constexpr std::string_view wordprocessing_drawing_namespace =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr std::string_view drawingml_namespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view picture_namespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// Legacy shapes: office ("o"), VML ("v") and its word extensions ("w10").
inline constexpr std::string_view office_namespace = "urn:schemas-microsoft-com:office:office";
inline constexpr std::string_view vml_namespace = "urn:schemas-microsoft-com:vml";
inline constexpr std::string_view word_vml_namespace = "urn:schemas-microsoft-com:office:word";

// Later extensions of the markup.
inline constexpr std::string_view wordml_2006_namespace =
    "http://schemas.microsoft.com/office/word/2006/wordml";  // wne
inline constexpr std::string_view wordml_2010_namespace =
    "http://schemas.microsoft.com/office/word/2010/wordml";  // w14
inline constexpr std::string_view wordml_2012_namespace =
    "http://schemas.microsoft.com/office/word/2012/wordml";  // w15
inline constexpr std::string_view wordml_symex_namespace =
    "http://schemas.microsoft.com/office/word/2015/wordml/symex";  // w16se
inline constexpr std::string_view wordprocessing_canvas_namespace =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas";  // wpc
inline constexpr std::string_view wordprocessing_drawing_2010_namespace =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";  // wp14
inline constexpr std::string_view wordprocessing_group_namespace =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";  // wpg
inline constexpr std::string_view wordprocessing_ink_namespace =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingInk";  // wpi
inline constexpr std::string_view wordprocessing_shape_namespace =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";  // wps

// Custom XML data items: the bibliography sources ("b") and the data store item
// properties ("ds") that name an item's schema.
inline constexpr std::string_view bibliography_namespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/bibliography";
inline constexpr std::string_view custom_xml_data_store_namespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/customXml";

struct NamespaceBinding {
    std::string_view prefix;  // empty for the default namespace
    std::string_view uri;
};

// ` xmlns:{prefix}="{uri}"` (or ` xmlns="{uri}"`) for each binding, in order.
std::string namespace_declarations(std::initializer_list<NamespaceBinding> bindings);

}  // namespace docx
