/*
 * Assembles a minimal word-processing package in memory from fixed XML text. A private list gives
 * each part's name and its XML without the declaration; blank_docx puts the declaration in front,
 * deflates the parts into a zip writer in list order and returns the finished archive's bytes. No
 * input is taken, so a failure while writing is treated as a broken invariant and not reported to
 * the caller.
 */
#include "docx/package/blank.hpp"

#include "docx/package/part_names.hpp"
#include "docx/package/zip_archive.hpp"
#include "docx/xml/invariant.hpp"
#include "docx/xml/namespaces.hpp"

#include <string>
#include <string_view>

namespace docx {

namespace {

// Put before each part by blank_docx, so the XML in the list must not bring its own: a declaration
// is allowed only at the very start of a document.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The name is a view and must refer to text that outlives the part, as the literals below do. The
// XML is an owned string because it is joined from pieces at run time.
struct BlankPart {
    std::string_view name;
    std::string xml;  // after the declaration
};

// An A4 page with one empty paragraph and a minimal style sheet.
std::vector<BlankPart> blank_parts() {
    // The parts refer to one another by name, so renaming one means changing its list entry, its
    // Override (absolute, with a leading slash) and the relationship Target (relative to the
    // folder of the source part, hence plain "styles.xml"). A part's .rels name also follows from
    // the part's own name. Both relationships may be rId1, since ids are scoped to their .rels
    // part. Page measures are twentieths of a point, so 11906 by 16838 is 210 by 297 mm and a
    // margin of 1440 is one inch; font sizes are half-points, so 22 means 11 pt.
    return {
        {"[Content_Types].xml",
         "<Types" + namespace_declarations({{"", content_types_namespace}}) +
             R"(><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/voru/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/voru/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/></Types>)"},
        {"_rels/.rels", "<Relationships" + namespace_declarations({{"", package_relationships_namespace}}) +
                            R"(><Relationship Id="rId1" Type=")" + relationship_type_uri("officeDocument") +
                            R"(" Target="voru/document.xml"/></Relationships>)"},
        {"voru/_rels/document.xml.rels", "<Relationships" +
                                             namespace_declarations({{"", package_relationships_namespace}}) +
                                             R"(><Relationship Id="rId1" Type=")" + relationship_type_uri("styles") +
                                             R"(" Target="styles.xml"/></Relationships>)"},
        {"voru/document.xml",
         "<w:document" + namespace_declarations({{"w", wordprocessingml_namespace}, {"r", relationships_namespace}}) +
             R"(><w:body><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="708" w:footer="708" w:gutter="0"/></w:sectPr></w:body></w:document>)"},
        {"voru/styles.xml",
         "<w:styles" + namespace_declarations({{"w", wordprocessingml_namespace}}) + ">" +
             R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Calibri" w:eastAsia="Calibri" w:hAnsi="Calibri" w:cs="Times New Roman"/><w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="en-AU" w:eastAsia="en-US" w:bidi="ar-SA"/></w:rPr></w:rPrDefault>)"
             R"(<w:pPrDefault><w:pPr><w:spacing w:after="160" w:line="259" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>)"
             R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
             R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:uiPriority w:val="9"/><w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="240" w:after="0"/><w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:color w:val="2F5496"/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr></w:style>)"
             R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:uiPriority w:val="9"/><w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="40" w:after="0"/><w:outlineLvl w:val="1"/></w:pPr><w:rPr><w:color w:val="2F5496"/><w:sz w:val="26"/><w:szCs w:val="26"/></w:rPr></w:style>)"
             R"(<w:style w:type="paragraph" w:styleId="Heading3"><w:name w:val="heading 3"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:uiPriority w:val="9"/><w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="40" w:after="0"/><w:outlineLvl w:val="2"/></w:pPr><w:rPr><w:color w:val="2F5496"/><w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr></w:style>)"
             R"(<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/><w:pPr><w:spacing w:after="0" w:line="240" w:lineRule="auto"/><w:contextualSpacing/></w:pPr><w:rPr><w:spacing w:val="-10"/><w:kern w:val="28"/><w:sz w:val="56"/><w:szCs w:val="56"/></w:rPr></w:style>)"
             R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont"><w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/><w:unhideWhenUsed/></w:style>)"
             R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>)"
             R"(<w:style w:type="numbering" w:default="1" w:styleId="NoList"><w:name w:val="No List"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/></w:style>)"
             R"(</w:styles>)"},
    };
}

}  // namespace

std::vector<std::uint8_t> blank_docx() {
    ZipWriter writer;
    // The list is a temporary that the loop keeps alive until it ends, so the reference to each
    // part stays valid throughout the body.
    for (const BlankPart& part : blank_parts()) {
        std::string text(kDeclaration);
        text += part.xml;
        // Views the characters as bytes without copying them, so `text` must not change or go away
        // before the call below returns.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        expect_invariant(writer.add_deflated(part.name, ByteView(bytes, text.size())).has_value(), "start a part");
    }
    // Finishing uses the writer up as an rvalue; no part can be added through it afterwards.
    auto archive = std::move(writer).finish();
    expect_invariant(archive.has_value(), "finish the package");
    // Moves the byte vector out of the result, where returning *archive alone would copy the whole
    // package.
    return std::move(*archive);
}

std::string auto_string() { return "auto"; }

}  // namespace docx
