#include "docx/body/element_budget.hpp"

namespace docx {

namespace {

// Every element is charged a little for what the parser and the model keep of it,
// kept markup included.
constexpr std::uint32_t kEveryElement = 8;

struct Charge {
    std::string_view local_name;
    std::uint32_t bytes;
};

// The elements that cost far more than their markup, beyond kEveryElement, each about a
// third of what one costs through open and layout less its shortest markup (measured on
// texts of nothing else). A table's or content control's charge includes its laid-out
// frame; a row's, cell's or paragraph's its place in the layout; a break may start a page.
constexpr Charge kCharges[] = {
    {"p", 96},     {"tc", 256},           {"tr", 48},         {"tbl", 640},  {"sdt", 704},
    {"r", 24},     {"br", 96},            {"bookmarkStart", 96}, {"fldSimple", 48},
    {"ins", 16},   {"del", 16},
};

}  // namespace

std::uint32_t ElementBudget::charge_of(std::string_view qualified_name) {
    const std::size_t colon = qualified_name.rfind(':');
    const std::string_view local = colon == std::string_view::npos ? qualified_name : qualified_name.substr(colon + 1);
    for (const Charge& charge : kCharges)
        if (charge.local_name == local) return kEveryElement + charge.bytes;
    return kEveryElement;
}

}  // namespace docx
