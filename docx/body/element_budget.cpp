#include "docx/body/element_budget.hpp"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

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
constexpr std::uint32_t kItem = 96;  // a note, comment or building block: a body of its own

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

// A note, a comment or a building block, whose content is blocks (a building block's
// within its w:docPartBody).
bool is_item(std::string_view local) {
    return local == "footnote" || local == "endnote" || local == "comment" || local == "docPart";
}

bool is_paragraph_wrapper(std::string_view local) {
    return local == "hyperlink" || local == "ins" || local == "del" || local == "moveFrom" || local == "moveTo" ||
           local == "fldSimple" || local == "dir" || local == "bdo";
}

}  // namespace

std::uint32_t ElementBudget::charge_of(std::string_view qualified_name, ElementHolder holder) {
    const std::string_view local = local_name(qualified_name);
    if (is_properties(local)) return kEveryElement;
    // Among blocks an item is an element of its own, kept as written.
    if (is_item(local) && holder != ElementHolder::Blocks) return kEveryElement + kItem;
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
        case ElementHolder::Items:
        case ElementHolder::Document:
        case ElementHolder::Markup:
            return kEveryElement;
    }
    return kEveryElement;
}

ElementHolder ElementBudget::holder_of(std::string_view qualified_name, ElementHolder holder) {
    const std::string_view local = local_name(qualified_name);
    if (is_properties(local)) return ElementHolder::Markup;
    // A text box's content, a note, a comment and a building block's body hold blocks
    // wherever they stand: their readers find them by name.
    if (local == "txbxContent" || local == "docPartBody" || (is_item(local) && local != "docPart"))
        return ElementHolder::Blocks;
    switch (holder) {
        case ElementHolder::Document:
            return local == "body" ? ElementHolder::Blocks : ElementHolder::Markup;
        case ElementHolder::Items:
            return local == "docParts" || local == "docPart" ? ElementHolder::Items : ElementHolder::Markup;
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

ElementHolder ElementBudget::root_holder_of(std::string_view qualified_name) {
    const std::string_view local = local_name(qualified_name);
    if (local == "document") return ElementHolder::Document;
    return local == "hdr" || local == "ftr" ? ElementHolder::Blocks : ElementHolder::Items;
}

void ElementCharges::start(std::string_view qualified_name, bool counted) {
    if (holders_.empty()) {
        if (counted) pending_ += kEveryElement;
        holders_.push_back(ElementBudget::root_holder_of(qualified_name));
        return;
    }
    const ElementHolder holder = holders_.back();
    if (counted) pending_ += ElementBudget::charge_of(qualified_name, holder);
    holders_.push_back(ElementBudget::holder_of(qualified_name, holder));
}

namespace {

// Charges are added to the budget this many at a time.
constexpr std::uint64_t kChargesAddedAtOnce = std::uint64_t{1} << 18;
// How far down the open elements an end tag looks for its start tag; an end tag that
// matches none of them is passed over.
constexpr std::size_t kEndTagReach = 64;

bool is_name_end(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>'; }

// The offset just past the markup that starts at `at` ("<!--", "<![CDATA[", "<?" or
// another "<!"), or the text's length when it is not closed.
std::size_t markup_end(std::string_view text, std::size_t at) {
    std::string_view closing = ">";
    if (text.substr(at, 4) == "<!--")
        closing = "-->";
    else if (text.substr(at, 9) == "<![CDATA[")
        closing = "]]>";
    else if (text.substr(at, 2) == "<?")
        closing = "?>";
    const std::size_t end = text.find(closing, at + 2);
    return end == std::string_view::npos ? text.size() : end + closing.size();
}

}  // namespace

bool spend_on_text(std::string_view text, ElementBudget& budget) {
    if (!budget.spend(text.size())) return false;
    // Tags are read as leniently as the text's readers read them, the first ">" ending
    // a start tag, so that no markup a reader would take as content escapes its charge.
    ElementCharges charges;
    std::vector<std::string_view> open;  // the names of the elements open, outermost first
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (next == '!' || next == '?') {
            at = text.find('<', markup_end(text, at));
            continue;
        }
        const std::size_t tag_end = text.find('>', at);
        if (tag_end == std::string_view::npos) break;
        const bool end_tag = next == '/';
        const std::size_t name_begin = at + (end_tag ? 2 : 1);
        std::size_t name_end = name_begin;
        while (name_end < tag_end && !is_name_end(text[name_end])) ++name_end;
        const std::string_view name = text.substr(name_begin, name_end - name_begin);
        if (end_tag) {
            const std::size_t reach = std::min(open.size(), kEndTagReach);
            const auto match = std::find(open.rbegin(), open.rbegin() + static_cast<std::ptrdiff_t>(reach), name);
            if (match != open.rbegin() + static_cast<std::ptrdiff_t>(reach)) {
                for (auto closed = open.rbegin(); closed != std::next(match); ++closed) charges.end();
                open.resize(open.size() - static_cast<std::size_t>(std::distance(open.rbegin(), match)) - 1);
            }
        } else if (!name.empty()) {
            charges.start(name, true);
            if (text[tag_end - 1] == '/') {
                charges.end();
            } else {
                open.push_back(name);
            }
            if (charges.pending() >= kChargesAddedAtOnce && !budget.spend(charges.take())) return false;
        }
        at = text.find('<', tag_end + 1);
    }
    return budget.spend(charges.take());
}

}  // namespace docx
