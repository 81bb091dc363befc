// The Review tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

// Both items come under review.translate on the Translate button, so only label or position tells
// selection from document.
constexpr MenuItem kTranslateItems[] = {
    {"Translate selection", ""},
    {"Translate document", ""},
};

// One menu for four ways of showing changes, all under review.markup on the button in the Tracking
// group.
constexpr MenuItem kDisplayForReviewItems[] = {
    {"Simple markup", ""},
    {"All markup", ""},
    {"No markup", ""},
    {"Original", ""},
};

// The button half of Accept has review.accept. The first item repeats that single step with an
// empty command, while accepting everything is a separate command, review.acceptAll.
constexpr MenuItem kAcceptItems[] = {
    {"Accept this change", ""},
    {"Accept all changes", "review.acceptAll"},
};

// Built like kAcceptItems, with review.reject on the button and review.rejectAll on the second
// item; a change to one menu usually belongs in both.
constexpr MenuItem kRejectItems[] = {
    {"Reject this change", ""},
    {"Reject all changes", "review.rejectAll"},
};

// Comparing leaves its command empty and comes under review.compare on the button, but combining
// names review.combine, so the two entries end in different commands.
constexpr MenuItem kCompareItems[] = {
    {"Compare two versions", ""},
    {"Combine changes from another version", "review.combine"},
};

// The last label holds the placeholder {n} in its plain text, as do the Comments and Changes
// labels further down. Code that matches on labels has to use the text with the braces.
constexpr MenuItem kBlockAuthorsItems[] = {
    {"Block the selected paragraphs", ""},
    {"Unblock this area", ""},
    {"Unblock all my areas ({n})", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kProofingControls[] = {
    {"Editor", "Editor (F7): spelling, grammar and refinements", "review.spelling", Toggle, IconLabel, 0, "PenNib", "F7", 1},
    {"Thesaurus", "Thesaurus: other words for the word at the cursor", "review.thesaurus", Toggle, IconLabel, 0, "BookOpenText", "Shift+F7", 1},
    {"Word count", "Word count", "review.wordCount", Toggle, IconLabel, 0, "Article", "", 1},
    {"AutoCorrect", "AutoCorrect options", "tools.autocorrect", Toggle, IconLabel, 0, "MagicWand", "", 1},
};

// The Reading Room tab has the same control with the same command, texts and shortcut, differing
// only in its row. A change to the wording or the shortcut has to be made in both files.
constexpr RibbonControl kSpeechControls[] = {
    {"Read aloud", "Read aloud from the cursor / Stop reading aloud / This browser cannot read aloud.", "review.readAloud", Toggle, IconLabel, 0, "SpeakerHigh", "Ctrl+Alt+Space", 1},
};

// Both commands come from other families, file and view. The label Alt text also stands on the
// Table layout tab with table.altText and on the Shape format tab with picture.altText, so the
// label does not determine the command.
constexpr RibbonControl kAccessibilityControls[] = {
    {"Check accessibility", "Check accessibility", "file.accessibility", Toggle, IconLabel, 0, "Wheelchair", "", 1},
    {"Alt text", "Alt text pane", "view.altTextPane", Toggle, IconLabel, 0, "BookOpen", "", 1},
};

constexpr RibbonControl kLanguageControls[] = {
    {"Translate", "Translate", "review.translate", MenuButton, IconLabel, 0, "Translate", "", 1, kTranslateItems},
    {"Language", "Set proofing language", "review.language", Toggle, IconLabel, 0, "GlobeSimple", "", 1},
};

// The previous and next buttons show an icon only, and both stand in row 2 beside the toggle for
// the comments list. The same layout returns in the Changes group.
constexpr RibbonControl kCommentsControls[] = {
    {"New comment", "New comment", "review.newComment", Button, IconLabel, 0, "ChatCircleText", "", 1},
    {"Previous comment", "Previous comment", "review.previousComment", Button, IconOnly, 0, "CaretUp", "", 2},
    {"Next comment", "Next comment", "review.nextComment", Button, IconOnly, 0, "CaretDown", "", 2},
    {"Comments ({n})", "Show comments", "review.comments", Toggle, IconLabel, 0, "ListDashes", "", 2},
};

// The long tooltip of Track changes holds the normal text and, in brackets, the message for when
// protection forces tracking. The group's launcher in kGroups has its own command,
// review.trackingOptions.
constexpr RibbonControl kTrackingControls[] = {
    {"Track changes", "Track changes (when protection forces tracking: 'Track changes stays on while editing is restricted')", "review.trackChanges", Toggle, IconLabel, 0, "PencilLine", "", 1},
    {"Display for review", "Display for review", "review.markup", MenuButton, IconLabel, 0, "Eye", "", 2, kDisplayForReviewItems},
    {"Changes ({n})", "Reviewing pane", "review.changes", Toggle, IconLabel, 0, "ListDashes", "", 2},
};

// Accept and Reject are split buttons, so each pairs its own command with a menu; moving to
// another change is done by two plain buttons that never need one.
constexpr RibbonControl kChangesControls[] = {
    {"Accept", "Accept", "review.accept", SplitButton, IconLabel, 0, "Check", "", 1, kAcceptItems},
    {"Reject", "Reject", "review.reject", SplitButton, IconLabel, 0, "X", "", 1, kRejectItems},
    {"Previous change", "Previous change", "review.previousChange", Button, IconOnly, 0, "CaretUp", "", 2},
    {"Next change", "Next change", "review.nextChange", Button, IconOnly, 0, "CaretDown", "", 2},
};

constexpr RibbonControl kCompareControls[] = {
    {"Compare", "Compare", "review.compare", MenuButton, IconLabel, 0, "GitDiff", "", 1, kCompareItems},
};

// One tooltip string holds all the messages of Block authors: the normal one, the one for a user
// who is not signed in and two that say who blocked the part, with {0} marking the name.
constexpr RibbonControl kProtectControls[] = {
    {"Restrict editing", "Restrict editing", "review.restrict", Toggle, IconLabel, 0, "LockKey", "", 1},
    {"Block authors", "Block authors: stop other people changing the selected paragraphs (or 'Block authors needs you to be signed in.' / '{0} blocked this part' / 'Another person blocked this part')", "review.blockAuthors", SplitButton, IconLabel, 0, "UserCircleMinus", "", 1, kBlockAuthorsItems},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Proofing", "", "", kProofingControls},
    {"Speech", "", "", kSpeechControls},
    {"Accessibility", "", "", kAccessibilityControls},
    {"Language", "", "", kLanguageControls},
    {"Comments", "", "", kCommentsControls},
    {"Tracking", "Track changes options", "review.trackingOptions", kTrackingControls},
    {"Changes", "", "", kChangesControls},
    {"Compare", "", "", kCompareControls},
    {"Protect", "", "", kProtectControls},
};

}  // namespace

// Review names TabContext::Always, so it is not bound to a selection or a view as the table tabs
// and Outlining are.
constinit const RibbonTab kReviewTab{"Review", kGroups, TabContext::Always, false};

}  // namespace voru
