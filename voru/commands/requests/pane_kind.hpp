#pragma once
// The kinds of task pane the side pane shows, one at a time. Each is registered once,
// with its title, body and state, in voru/panes/pane_registry.cpp.

#include <cstdint>
#include <cstddef>

namespace voru {

enum class PaneKind : std::uint8_t {
    Find, Replace, Symbol, WordCount, ParagraphSettings, PageSetup, Navigation, HeaderAndFooter, Link, Bookmark,
    FootnotesAndEndnotes, Comments, Changes, GoTo, Styles, AltTextAndCrop, DefineList, Accessibility, Clipboard,
    RestrictEditing, CrossReference, SearchCommands, Recover, ModifyStyle, InsertCaption, MarkIndexEntry,
    MarkCitation, CitationsAndSources, SignatureLine, TableProperties, Sort, Formula, ConvertTableAndText, MailMerge,
    DocumentProperties, PageBorders, Watermark, BordersAndShading, DropCap, CoverPage, QuickParts, CheckBoxOptions,
    TextBox, Templates, CustomiseList, Envelopes, Labels, StyleInspector, Info, Font,
};

inline constexpr std::size_t kPaneKindCount = 50;

}  // namespace voru
