/*
 * Holds the child order of each property container as arrays of names and publishes them as the
 * order tables the header declares. Position carries the meaning: moving a line changes where a
 * child is inserted. The same name can have a different rank in each container, w:shd being 9
 * under w:pPr, 29 under w:rPr, 6 under w:tcPr and 11 under w:tblPr, so a table fits only its own
 * container. The arrays are private to this file, and two of them serve several tables, some of
 * which take only their first names.
 */
#include "docx/xml/schema_order.hpp"

#include <iterator>

namespace docx {

// Children of w:pPr.
static constexpr std::string_view ppr_names[] = {
    "w:pStyle",
    "w:keepNext",
    "w:keepLines",
    "w:pageBreakBefore",
    "w:framePr",
    "w:widowControl",
    "w:numPr",
    "w:suppressLineNumbers",
    "w:pBdr",
    "w:shd",
    "w:tabs",
    "w:suppressAutoHyphens",
    "w:kinsoku",
    "w:wordWrap",
    "w:overflowPunct",
    "w:topLinePunct",
    "w:autoSpaceDE",
    "w:autoSpaceDN",
    "w:bidi",
    "w:adjustRightInd",
    "w:snapToGrid",
    "w:spacing",
    "w:ind",
    "w:contextualSpacing",
    "w:mirrorIndents",
    "w:suppressOverlap",
    "w:jc",
    "w:textDirection",
    "w:textAlignment",
    "w:textboxTightWrap",
    "w:outlineLvl",
    "w:divId",
    "w:cnfStyle",
    "w:rPr",
    "w:sectPr",
    "w:pPrChange",
};
// The count guards against a slip that would still compile: with a comma missing, two neighbouring
// literals join into one name and the later ranks drop by one. It does not notice two names that
// changed places.
static_assert(std::size(ppr_names) == 36);

// Children of w:rPr.
static constexpr std::string_view rpr_names[] = {
    "w:rStyle",
    "w:rFonts",
    "w:b",
    "w:bCs",
    "w:i",
    "w:iCs",
    "w:caps",
    "w:smallCaps",
    "w:strike",
    "w:dstrike",
    "w:outline",
    "w:shadow",
    "w:emboss",
    "w:imprint",
    "w:noProof",
    "w:snapToGrid",
    "w:vanish",
    "w:webHidden",
    "w:color",
    "w:spacing",
    "w:w",
    "w:kern",
    "w:position",
    "w:sz",
    "w:szCs",
    "w:highlight",
    "w:u",
    "w:effect",
    "w:bdr",
    "w:shd",
    "w:fitText",
    "w:vertAlign",
    "w:rtl",
    "w:cs",
    "w:em",
    "w:lang",
    "w:eastAsianLayout",
    "w:specVanish",
    "w:oMath",
    "w:rPrChange",
    "w:ins",
    "w:del",
    "w:moveFrom",
};
static_assert(std::size(rpr_names) == 43);

// Children of w:sectPr.
static constexpr std::string_view sectpr_names[] = {
    "w:headerReference", "w:footerReference", "w:footnotePr",      "w:endnotePr",    "w:type",          "w:pgSz",
    "w:pgMar",           "w:paperSrc",        "w:pgBorders",       "w:lnNumType",    "w:pgNumType",     "w:cols",
    "w:formProt",        "w:vAlign",          "w:noEndnote",       "w:titlePg",      "w:textDirection", "w:bidi",
    "w:rtlGutter",       "w:docGrid",         "w:printerSettings", "w:sectPrChange",
};
// The header and footer references have ranks 0 and 1 and w:pgSz has 5, so a reference added to a
// section that holds only page settings goes in front of them.
static_assert(std::size(sectpr_names) == 22);

// Children of w:numPr.
static constexpr std::string_view numpr_names[] = {
    "w:ilvl",
    "w:numId",
    "w:numberingChange",
    "w:ins",
};
// w:ilvl is 0 and w:numId is 1, so a level added to a w:numPr that has only a number goes before
// it.
static_assert(std::size(numpr_names) == 4);

// Children of w:tcPr.
static constexpr std::string_view tcpr_names[] = {
    "w:cnfStyle", "w:tcW",     "w:gridSpan", "w:hMerge",        "w:vMerge",    "w:tcBorders",
    "w:shd",      "w:noWrap",  "w:tcMar",    "w:textDirection", "w:tcFitText", "w:vAlign",
    "w:hideMark", "w:headers", "w:cellIns",  "w:cellDel",       "w:cellMerge", "w:tcPrChange",
};
// w:tcPrChange has the highest rank, 17, so another cell property added later still lands in front
// of a recorded change.
static_assert(std::size(tcpr_names) == 18);

// Children of w:trPr.
static constexpr std::string_view trpr_names[] = {
    "w:cnfStyle", "w:divId",     "w:gridBefore", "w:gridAfter", "w:wBefore",
    "w:wAfter",   "w:cantSplit", "w:trHeight",   "w:tblHeader", "w:tblCellSpacing",
    "w:jc",       "w:hidden",    "w:ins",        "w:del",       "w:trPrChange",
};
static_assert(std::size(trpr_names) == 15);

// Children of w:tblPr.
static constexpr std::string_view tblpr_names[] = {
    "w:tblStyle",  "w:tblpPr",     "w:tblOverlap",     "w:bidiVisual", "w:tblStyleRowBandSize", "w:tblStyleColBandSize",
    "w:tblW",      "w:jc",         "w:tblCellSpacing", "w:tblInd",     "w:tblBorders",          "w:shd",
    "w:tblLayout", "w:tblCellMar", "w:tblLook",        "w:tblCaption", "w:tblDescription",      "w:tblPrChange",
};
static_assert(std::size(tblpr_names) == 18);

// Children of w:tcBorders; w:tblBorders has the first eight of them.
static constexpr std::string_view borders_names[] = {
    "w:top", "w:start", "w:left", "w:bottom", "w:end", "w:right", "w:insideH", "w:insideV", "w:tl2br", "w:tr2bl",
};
// The diagonals, at 8 and 9, must stay at the end, because the table borders are cut from the
// names before them.
static_assert(std::size(borders_names) == 10);

// Children of w:settings. The three settings tables are prefixes of this one list:
// all 100 names, the first 99 (through w:docId) and the first 98 (without it).
static constexpr std::string_view settings_names[] = {
    "w:writeProtection",
    "w:view",
    "w:zoom",
    "w:removePersonalInformation",
    "w:removeDateAndTime",
    "w:doNotDisplayPageBoundaries",
    "w:displayBackgroundShape",
    "w:printPostScriptOverText",
    "w:printFractionalCharacterWidth",
    "w:printFormsData",
    "w:embedTrueTypeFonts",
    "w:embedSystemFonts",
    "w:saveSubsetFonts",
    "w:saveFormsData",
    "w:mirrorMargins",
    "w:alignBordersAndEdges",
    "w:bordersDoNotSurroundHeader",
    "w:bordersDoNotSurroundFooter",
    "w:gutterAtTop",
    "w:hideSpellingErrors",
    "w:hideGrammaticalErrors",
    "w:activeWritingStyle",
    "w:proofState",
    "w:formsDesign",
    "w:attachedTemplate",
    "w:linkStyles",
    "w:stylePaneFormatFilter",
    "w:stylePaneSortMethod",
    "w:documentType",
    "w:mailMerge",
    "w:revisionView",
    "w:trackRevisions",
    "w:doNotTrackMoves",
    "w:doNotTrackFormatting",
    "w:documentProtection",
    "w:autoFormatOverride",
    "w:styleLockTheme",
    "w:styleLockQFSet",
    "w:defaultTabStop",
    "w:autoHyphenation",
    "w:consecutiveHyphenLimit",
    "w:hyphenationZone",
    "w:doNotHyphenateCaps",
    "w:showEnvelope",
    "w:summaryLength",
    "w:clickAndTypeStyle",
    "w:defaultTableStyle",
    "w:evenAndOddHeaders",
    "w:bookFoldRevPrinting",
    "w:bookFoldPrinting",
    "w:bookFoldPrintingSheets",
    "w:drawingGridHorizontalSpacing",
    "w:drawingGridVerticalSpacing",
    "w:displayHorizontalDrawingGridEvery",
    "w:displayVerticalDrawingGridEvery",
    "w:doNotUseMarginsForDrawingGridOrigin",
    "w:drawingGridHorizontalOrigin",
    "w:drawingGridVerticalOrigin",
    "w:doNotShadeFormData",
    "w:noPunctuationKerning",
    "w:characterSpacingControl",
    "w:printTwoOnOne",
    "w:strictFirstAndLastChars",
    "w:noLineBreaksAfter",
    "w:noLineBreaksBefore",
    "w:savePreviewPicture",
    "w:doNotValidateAgainstSchema",
    "w:saveInvalidXml",
    "w:ignoreMixedContent",
    "w:alwaysShowPlaceholderText",
    "w:doNotDemarcateInvalidXml",
    "w:saveXmlDataOnly",
    "w:useXSLTWhenSaving",
    "w:saveThroughXslt",
    "w:showXMLTags",
    "w:alwaysMergeEmptyNamespace",
    "w:updateFields",
    "w:hdrShapeDefaults",
    "w:footnotePr",
    "w:endnotePr",
    "w:compat",
    "w:docVars",
    "w:rsids",
    "m:mathPr",
    "w:attachedSchema",
    "w:themeFontLang",
    "w:clrSchemeMapping",
    "w:doNotIncludeSubdocsInStats",
    "w:doNotAutoCompressPictures",
    "w:forceUpgrade",
    "w:captions",
    "w:readModeInkLockDown",
    "w:smartTagType",
    "sl:schemaLibrary",
    "w:shapeDefaults",
    "w:doNotEmbedSmartTags",
    "w:decimalSymbol",
    "w:listSeparator",
    "w:docId",
    "w:chartTrackingRefBased",
};
// w:docId must stay at 98 and w:chartTrackingRefBased at 99, because the shorter tables cut the
// list just before and just after w:docId. A name added above them shifts both cuts, and the two
// numbers below have to follow.
static_assert(std::size(settings_names) == 100);

// A const object at namespace scope is local to its file by default; the extern declarations in
// the header are what make these visible elsewhere. constinit demands that they be built at
// compile time, so they are ready before start-up code in any other file uses them.
constinit const OrderTable PPR_CHILD_ORDER{ppr_names};
// With w:b at 2, w:color at 18 and w:sz at 23, a color added to a w:rPr that holds the other two
// goes between them.
constinit const OrderTable RPR_CHILD_ORDER{rpr_names};
constinit const OrderTable SECTPR_CHILD_ORDER{sectpr_names};
constinit const OrderTable NUMPR_CHILD_ORDER{numpr_names};
constinit const OrderTable TCPR_CHILD_ORDER{tcpr_names};
constinit const OrderTable TRPR_CHILD_ORDER{trpr_names};
constinit const OrderTable TBLPR_CHILD_ORDER{tblpr_names};
constinit const OrderTable TCBORDERS_CHILD_ORDER{borders_names};
// Ranks 0 to 7, w:top to w:insideV. The number counts names from the start of the array, so a name
// added ahead of w:tl2br needs a 9 here.
constinit const OrderTable TBLBORDERS_CHILD_ORDER = OrderTable(borders_names).first(8);
// Ranks 0 to 98: w:docId is the last name, and w:chartTrackingRefBased has no rank.
constinit const OrderTable SETTINGS_CHILD_ORDER = OrderTable(settings_names).first(99);
// Ends at w:listSeparator, rank 97. The names it shares with the longer tables have the same ranks
// there.
constinit const OrderTable SETTINGS_CHILD_ORDER_WITHOUT_DOC_ID = OrderTable(settings_names).first(98);
constinit const OrderTable SETTINGS_CHILD_ORDER_EXTENDED{settings_names};

}  // namespace docx
