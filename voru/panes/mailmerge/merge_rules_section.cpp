// The Rules and Match fields sections of the Mail merge pane.

#include "docx/merge/merge_markup.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/mailmerge/merge_markup_insertion.hpp"
#include "voru/panes/mailmerge/mailmerge_panes.hpp"
#include "voru/panes/mailmerge/merge_pane_sections.hpp"

#include <array>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <string_view>

namespace voru {

namespace {

// One entry of the kind menu, and from it which inputs the section shows. The second hint is read
// only when the first is not null, so a kind has both text fields or neither.
struct RuleKind {
    std::string_view label;
    const char* first_hint;  // null: the kind has no text fields
    const char* second_hint;
    bool condition;
};

// An entry's position is the value kept in MergePaneState::rule_kind and the case number in
// rule_of, so reordering or inserting entries means changing that switch too.
constexpr std::array<RuleKind, 9> kRuleKinds{{
    {"If...Then...Else", "Insert this text", "Otherwise this", true},
    {"Ask", "Bookmark", "Value", false},
    {"Fill-in", "Prompt", "Default", false},
    {"Next record", nullptr, nullptr, false},
    {"Next record if", nullptr, nullptr, true},
    {"Skip record if", nullptr, nullptr, true},
    {"Merge record #", nullptr, nullptr, false},
    {"Merge sequence #", nullptr, nullptr, false},
    {"Set bookmark", "Bookmark", "Value", false},
}};

// The rule of the current kind from the pane's values; the comparison is always "equals".
docx::MergeRule rule_of(const MergePaneState& state) {
    namespace rule = docx::merge_rule;
    // Built for every kind, but only cases 0, 4 and 5 use it, so a column left over from an
    // earlier kind does no harm to the others.
    const docx::MergeCondition condition{state.rule_column, 0, state.rule_value};
    switch (state.rule_kind) {
        case 0:
            return rule::If{condition, state.rule_text_1, state.rule_text_2};
        case 1:
            // The first text serves twice, as the bookmark and as the prompt: "Phone no" gives ASK
            // Phone_no "Phone no".
            return rule::Ask{state.rule_text_1, state.rule_text_1, state.rule_text_2};
        case 2:
            return rule::FillIn{state.rule_text_1, state.rule_text_2};
        case 3:
            return rule::Next{};
        case 4:
            return rule::NextIf{condition};
        case 5:
            return rule::SkipIf{condition};
        case 6:
            return rule::MergeRec{};
        case 7:
            return rule::MergeSeq{};
        // Index 8, "Set bookmark", ends here, as would any larger index; rules_section puts those
        // back to 0 beforehand.
        default:
            return rule::Set{state.rule_text_1, state.rule_text_2};
    }
}

void rule_kind_menu(std::uint8_t& kind) {
    for (std::size_t i = 0; i < kRuleKinds.size(); ++i)
        if (ImGui::Selectable(kRuleKinds[i].label.data(), i == kind)) kind = static_cast<std::uint8_t>(i);
}

// Reads the headings through the list without testing for one, so a list must be loaded before
// this row is drawn.
void rule_condition_row(MergePaneState& state, const Editor& editor) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("When");
    ImGui::SameLine();
    column_picker("rule-field", editor.mail_merge().recipients->headings, state.rule_column);
    ImGui::SameLine();
    ImGui::TextUnformatted("is");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(90);
    ImGui::InputText("##rule-value", &state.rule_value);
}

void match_column_menu(std::uint8_t field, const docx::Recipients& recipients, Editor& editor) {
    const docx::FieldMatches& matches = editor.mail_merge().field_matches;
    if (ImGui::Selectable("Not matched", !matches.contains(field))) editor.match_merge_field(field, std::nullopt);
    for (std::size_t i = 0; i < recipients.headings.size(); ++i) {
        const std::string& heading = recipients.headings[i];
        ImGui::PushID(static_cast<int>(i));
        // Looked up again for each heading, because a click on an earlier row may have changed the
        // matches within this loop. The index pushed as id keeps two equal headings apart.
        const auto match = matches.find(field);
        if (ImGui::Selectable(heading.c_str(), match != matches.end() && match->second == heading))
            editor.match_merge_field(field, heading);
        ImGui::PopID();
    }
}

}  // namespace

void rules_section(MergePaneState& state, Editor& editor) {
    ui::section_heading("Rules");
    // Must come before the table lookup, which has no bounds check of its own.
    if (state.rule_kind >= kRuleKinds.size()) state.rule_kind = 0;
    // Stays the entry of the kind at the start of the frame: a choice in the menu below changes
    // the index, and its inputs appear in the next frame.
    const RuleKind& kind = kRuleKinds[state.rule_kind];
    ImGui::SetNextItemWidth(-1);
    if (ImGui::BeginCombo("##rule-kind", kind.label.data())) {
        rule_kind_menu(state.rule_kind);
        ImGui::EndCombo();
    }
    if (kind.condition) rule_condition_row(state, editor);
    if (kind.first_hint) {
        ImGui::SetNextItemWidth(-1);
        ImGui::InputTextWithHint("##rule-text-1", kind.first_hint, &state.rule_text_1);
        ImGui::SetNextItemWidth(-1);
        ImGui::InputTextWithHint("##rule-text-2", kind.second_hint, &state.rule_text_2);
    }
    if (!ImGui::Button("Insert rule")) return;
    // Only the field is required; an empty value or empty texts go into the rule as they are.
    if (kind.condition && state.rule_column.empty()) {
        editor.set_status(kChooseRuleField);
        return;
    }
    insert_merge_markup(editor, docx::merge_rule_field_xml(rule_of(state)));
}

void match_fields_section(Editor& editor) {
    ui::section_heading("Match fields");
    const docx::MergeState& merge = editor.mail_merge();
    if (!ImGui::BeginTable("##match-fields", 2)) return;
    for (std::uint8_t field = 0; field < docx::kAddressFieldCount; ++field) {
        const std::string name(docx::kAddressFieldNames[field]);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(name.c_str());
        ImGui::TableNextColumn();
        const auto match = merge.field_matches.find(field);
        ImGui::SetNextItemWidth(-1);
        // The field's name goes into the id after "##", which tells the rows' menus apart without
        // showing it. The menu may add or remove the entry found above, so the iterator is not
        // used after it.
        if (ImGui::BeginCombo(("##match" + name).c_str(),
                              match == merge.field_matches.end() ? "Not matched" : match->second.c_str())) {
            match_column_menu(field, *merge.recipients, editor);
            ImGui::EndCombo();
        }
    }
    ImGui::EndTable();
}

}  // namespace voru
