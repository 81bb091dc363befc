#pragma once
// A run is one piece of a paragraph's content. A plain run holds text, tabs and
// breaks and is written anew from its fields; anything else that can stand in a
// paragraph is a raw run whose XML is written back exactly as read, with a display
// text so that layout, search and caret movement can treat it as characters.
//
// Run text uses these characters for elements:
//   TAB     <w:tab/>
//   LF      <w:br/> (no type, or a type other than the two below)
//   FF      <w:br w:type="page"/>
//   U+000E  <w:br w:type="column"/>
//   CR      <w:cr/>
//   U+00AD  <w:softHyphen/>
//   U+2011  <w:noBreakHyphen/>
// A w:sym or w:ptab keeps the run raw (its attributes matter) and shows as one
// character: the symbol's own code, or TAB for a positional tab.

#include "docx/body/shared_text.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace docx {

inline constexpr char kPageBreak = '\f';
inline constexpr char kColumnBreak = '\x0E';
// Display text of a picture or text box.
inline constexpr std::string_view kObjectReplacement = "\xEF\xBF\xBC";
inline constexpr std::string_view kSoftHyphen = "\xC2\xAD";
inline constexpr std::string_view kNonBreakingHyphen = "\xE2\x80\x91";

struct Run {
    std::string text;
    // Start tag and w:rPr text, interned as read: most runs share a few of each.
    SharedText start_tag = SharedText::interned("<w:r>");
    SharedText rpr;
    OptionalSharedText raw;
    // Start tag of the w:ins or w:del this run sits in, shared by every run of the
    // same tracked change; null outside tracked changes.
    std::shared_ptr<const std::string> wrapper;

    // A raw run for any inline XML (one element or several neighbouring ones).
    static Run from_xml(std::string_view xml);
};

// A plain run from the XML of one w:r element, or none when the run holds anything
// but text, tabs, breaks, hyphens, carriage returns and its properties.
std::optional<Run> parse_run_content(std::string_view xml);

// One child element of a w:r: its name and its whole text, tags included.
struct RunChild {
    std::string_view name;
    std::string_view xml;
};

// The same from a w:r whose children are already known: `start_tag` is its start tag
// (an empty-element tag for a run with nothing in it).
std::optional<Run> plain_run(std::string_view start_tag, std::span<const RunChild> children);

// Whether raw inline XML is an object that shows a label rather than text: a picture
// or text box, a note reference, a check box. Such an object is never divided.
bool is_labelled_object(std::string_view xml);

// The control character a w:br with this w:type stands for.
char break_character(std::optional<std::string_view> type);

// Two wrappers are the same when both are absent or their texts are equal.
bool same_wrapper(const std::shared_ptr<const std::string>& a, const std::shared_ptr<const std::string>& b);

// A wrapper that is not an insertion (w:ins, or the w:moveTo of moved text) is a
// deletion. A deletion of another author's insertion nests in it: its wrapper is both
// start tags, and it is a deletion.
bool is_deletion_wrapper(const std::string& wrapper);
// A wrapper that starts with an insertion, whether or not a deletion nests in it: its
// text goes when the insertion is rejected.
bool is_insertion_wrapper(const std::string& wrapper);

}  // namespace docx
