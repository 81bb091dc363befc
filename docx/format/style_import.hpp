#pragma once
// Copying the styles of one document into another.

namespace docx {

struct Document;

// Copies the styles of `source` into `document`: a style of the same id (compared as
// written) is replaced in place, the others are appended, the document defaults
// come from the source when it has them, and the document's own other styles,
// latent styles and order stay. List numbering stays with the document whose
// numbering part it refers to: an imported style keeps the w:numPr of the style it
// replaces, and brings none of its own. A document without a styles root takes the
// source's whole part. False, with nothing stored, when the source has no readable
// styles root or the new part cannot be stored.
bool import_styles(Document& document, const Document& source);

}  // namespace docx
