#include "docx/body/element_budget.hpp"

#include <utility>

namespace docx {

namespace {

// Every element is charged a little for what the parser and the model keep of it,
// kept markup included.
constexpr std::uint32_t kEveryElement = 8;

// Beyond kEveryElement, about a third of what one element costs through open and layout
// less its shortest markup, measured on texts of nothing else. A table's or block
// content control's charge includes its laid-out frame; a row's, cell's or paragraph's
// its place in the layout; a break or a note reference may start a page or place a note.
constexpr std::uint32_t kParagraph = 96;
constexpr std::uint32_t kTable = 640;
constexpr std::uint32_t kBlockContentControl = 704;
constexpr std::uint32_t kOtherBlock = 448;  // kept and laid out as a block of its own
constexpr std::uint32_t kRow = 48;
constexpr std::uint32_t kCell = 256;
constexpr std::uint32_t kRun = 24;
constexpr std::uint32_t kBookmark = 96;
constexpr std::uint32_t kOtherParagraphItem = 40;  // a mark or an item kept as written
constexpr std::uint32_t kBreakOrNoteReference = 96;

std::string_view local_name(std::string_view qualified_name) {
    const std::size_t colon = qualified_name.rfind(':');
    return colon == std::string_view::npos ? qualified_name : qualified_name.substr(colon + 1);
}

// Properties (w:pPr, w:rPr, w:tcPr, w:sectPr, ...) are kept as markup wherever they stand.
bool is_properties(std::string_view local) { return local.size() > 2 && local.ends_with("Pr"); }

// Elements that hold what their holder would: the content of a content control or of
// custom markup.
bool is_wrapper(std::string_view local) {
    return local == "sdt" || local == "sdtContent" || local == "customXml" || local == "smartTag";
}

bool is_paragraph_wrapper(std::string_view local) {
    return local == "hyperlink" || local == "ins" || local == "del" || local == "moveFrom" || local == "moveTo" ||
           local == "fldSimple" || local == "dir" || local == "bdo";
}

}  // namespace

std::uint32_t ElementBudget::charge_of(std::string_view qualified_name, ElementHolder holder) {
    const std::string_view local = local_name(qualified_name);
    if (is_properties(local)) return kEveryElement;
    switch (holder) {
        case ElementHolder::Blocks:
            if (local == "p") return kEveryElement + kParagraph;
            if (local == "tbl") return kEveryElement + kTable;
            if (local == "sdt") return kEveryElement + kBlockContentControl;
            if (is_wrapper(local)) return kEveryElement;
            return kEveryElement + kOtherBlock;
        case ElementHolder::Table:
            return kEveryElement + (local == "tr" ? kRow : 0);
        case ElementHolder::Row:
            return kEveryElement + (local == "tc" ? kCell : 0);
        case ElementHolder::Paragraph:
            if (local == "r") return kEveryElement + kRun;
            if (local == "bookmarkStart") return kEveryElement + kBookmark;
            return kEveryElement + kOtherParagraphItem;
        case ElementHolder::Run:
            if (local == "br" || local == "footnoteReference" || local == "endnoteReference")
                return kEveryElement + kBreakOrNoteReference;
            return kEveryElement;
        case ElementHolder::Document:
        case ElementHolder::Markup:
            return kEveryElement;
    }
    return kEveryElement;
}

ElementHolder ElementBudget::holder_of(std::string_view qualified_name, ElementHolder holder) {
    const std::string_view local = local_name(qualified_name);
    if (is_properties(local)) return ElementHolder::Markup;
    if (local == "txbxContent") return ElementHolder::Blocks;
    switch (holder) {
        case ElementHolder::Document:
            return local == "body" ? ElementHolder::Blocks : ElementHolder::Markup;
        case ElementHolder::Blocks:
            if (local == "p") return ElementHolder::Paragraph;
            if (local == "tbl") return ElementHolder::Table;
            return is_wrapper(local) ? holder : ElementHolder::Markup;
        case ElementHolder::Table:
            if (local == "tr") return ElementHolder::Row;
            return is_wrapper(local) ? holder : ElementHolder::Markup;
        case ElementHolder::Row:
            if (local == "tc") return ElementHolder::Blocks;
            return is_wrapper(local) ? holder : ElementHolder::Markup;
        case ElementHolder::Paragraph:
            if (local == "r") return ElementHolder::Run;
            return is_wrapper(local) || is_paragraph_wrapper(local) ? holder : ElementHolder::Markup;
        case ElementHolder::Run:
        case ElementHolder::Markup:
            return ElementHolder::Markup;
    }
    return ElementHolder::Markup;
}

void ElementCharges::start(std::string_view qualified_name, bool counted) {
    if (holders_.empty()) {
        // The root, whose w:body holds the blocks.
        if (counted) pending_ += kEveryElement;
        holders_.push_back(ElementHolder::Document);
        return;
    }
    const ElementHolder holder = holders_.back();
    if (counted) pending_ += ElementBudget::charge_of(qualified_name, holder);
    holders_.push_back(ElementBudget::holder_of(qualified_name, holder));
}

}  // namespace docx
