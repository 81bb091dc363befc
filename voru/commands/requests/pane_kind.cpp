/*
 * Gives each kind of pane its title by using the enum's value as an index, so the titles must
 * stand in the enum's order.
 */
#include "voru/commands/requests/pane_kind.hpp"

#include <array>

namespace voru {

namespace {

// PaneKind::Navigation has the value 6 and so takes the seventh title. A title left out would
// shift those after it and leave the last one empty, and that still compiles.
constexpr std::array<std::string_view, kPaneKindCount> kTitles = {
    "Find", "Replace", "Symbol", "Word count", "Paragraph settings", "Page setup", "Navigation",
    "Header and footer", "Link", "Bookmark", "Footnotes and endnotes", "Comments", "Changes", "Go to", "Styles",
    "Alt text and crop", "Define a list", "Accessibility", "Clipboard", "Restrict editing", "Cross-reference",
    "Search commands", "Recover", "Modify style", "Insert caption", "Mark index entry", "Mark citation",
    "Citations and sources", "Signature line", "Table properties", "Sort", "Formula", "Convert table and text",
    "Mail merge", "Document properties", "Page borders", "Watermark", "Borders and shading", "Drop cap",
    "Cover page", "Quick Parts", "Check box options", "Text box", "Templates", "Customise list", "Envelopes",
    "Labels", "Style inspector", "Info", "Font",
};

// Ties the count to Font, which must therefore stay the last kind.
static_assert(static_cast<std::size_t>(PaneKind::Font) + 1 == kPaneKindCount);

}  // namespace

std::string_view pane_title(PaneKind kind) { return kTitles[static_cast<std::size_t>(kind)]; }

}  // namespace voru
