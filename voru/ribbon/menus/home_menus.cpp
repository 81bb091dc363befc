#include "voru/ribbon/menus/home_menus.hpp"

#include "docx/format/paragraph_format.hpp"
#include "docx/format/style_edit.hpp"
#include "voru/commands/border_labels.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/format/change_case.hpp"
#include "voru/editor/format/paragraph_borders_commands.hpp"
#include "voru/editor/format/style_edits.hpp"
#include "voru/ribbon/executor/named_arms.hpp"
#include "voru/ribbon/menus/block_sort.hpp"
#include "voru/ribbon/menus/menu_routes.hpp"
#include "voru/tools/lists/list_commands.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace voru {

namespace {

using docx::RunToggle;

constexpr auto kRunElements = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"Double strikethrough", "w:dstrike"},
    {"All caps", "w:caps"},
    {"Small caps", "w:smallCaps"},
    {"Hidden text", "w:vanish"},
});

constexpr auto kRunProperties = std::to_array<std::pair<std::string_view, std::pair<std::string_view, std::string_view>>>({
    {"Character shading", {"w:shd", R"(<w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/>)"}},
    {"Character border", {"w:bdr", R"(<w:bdr w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"}},
});

constexpr auto kCaseModes = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"Sentence case.", "sentence"},
    {"lowercase", "lower"},
    {"UPPERCASE", "upper"},
    {"Capitalise Each Word", "capitalise"},
    {"tOGGLE cASE", "toggle"},
});

constexpr auto kStylePanes = std::to_array<std::pair<std::string_view, PaneKind>>({
    {"Modify this style", PaneKind::ModifyStyle},
    {"Manage styles", PaneKind::ModifyStyle},
});

std::optional<float> read_number(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void toggle_flag(Editor& editor, RunToggle flag, bool on) {
    editor.apply_run_format({docx::RunFormatChange::Toggle{flag, on}});
}

// The underline flag is on for a double underline too; single means not double.
bool single_underline(const Editor& editor) {
    return editor.run_flag_active(RunToggle::Underline) && !editor.run_flag_active(RunToggle::DoubleUnderline);
}

// Single and double underline are one property: choosing one takes the other away.
bool run_underline_item(Editor& editor, std::string_view label) {
    const bool twice = editor.run_flag_active(RunToggle::DoubleUnderline);
    if (label == "Underline") {
        editor.toggle_underline();
    } else if (label == "Double underline") {
        toggle_flag(editor, RunToggle::DoubleUnderline, !twice);
    } else {
        return false;
    }
    return true;
}

bool run_text_effect(Editor& editor, std::string_view label) {
    if (const std::string_view* element = find_arm(kRunElements, label)) {
        editor.toggle_run_element(std::string(*element));
        return true;
    }
    if (const auto* property = find_arm(kRunProperties, label)) {
        editor.apply_run_format({docx::RunFormatChange::Property{std::string(property->first), std::string(property->second)}});
        return true;
    }
    return false;
}

void set_line_spacing(Editor& editor, float multiple) {
    detail::edit_selected_paragraphs(editor, [multiple](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_line_spacing(blocks, index, multiple);
    });
}

void create_style(Editor& editor) {
    const std::size_t styles = editor.document.styles.of_type("paragraph").size();
    editor.new_style_from_selection("Style" + std::to_string(styles + 1));
}

bool run_style_command(const ButtonTarget& target, std::string_view label) {
    if (const PaneKind* pane = find_arm(kStylePanes, label)) {
        target.requests.push(*pane);
    } else if (label == "Create a style") {
        create_style(target.editor);
    } else if (label == "Update style to match selection") {
        update_style_from_selection(target.editor, target.editor.start_block_properties().value_or("Normal"));
    } else {
        return false;
    }
    return true;
}

bool run_borders_item(const ButtonTarget& target, std::string_view label) {
    if (label == "Borders and shading") {
        target.requests.push(PaneKind::BordersAndShading);
        return true;
    }
    if (!border_label_sides(label)) return false;
    target.ribbon.border_choices.insert_or_assign(std::string("para.borders"), std::string(label));
    apply_paragraph_border_preset(target.editor, label, target.editor.border_line);
    return true;
}

bool run_numbering_item(const ButtonTarget& target, const MenuItem& item) {
    if (item.command == "para.setNumberingValue") {
        target.requests.push(PaneKind::DefineList);
        return true;
    }
    if (item.command == "para.defineNumber") {
        target.requests.push(PaneKind::CustomiseList);
        return true;
    }
    if (item.command.empty()) return execute_list_command(target.editor, "", item.label);
    return route_to_command(target, item.command, item.label);
}

bool run_find_item(const ButtonTarget& target, std::string_view label) {
    target.requests.push(label.starts_with("Go to") ? PaneKind::GoTo : PaneKind::Find);
    return true;
}

}  // namespace

bool run_home_menu_item(const ButtonTarget& target, std::string_view key, const MenuItem& item) {
    Editor& editor = target.editor;
    const std::string_view label = item.label;
    if (key == "edit.pasteText") return label == "Paste text only" && route_to_command(target, item.command, label);
    if (key == "format.underline") return run_underline_item(editor, label);
    if (key == "Text effects") return run_text_effect(editor, label);
    if (key == "format.changeCase") {
        const std::string_view* mode = find_arm(kCaseModes, label);
        if (mode) change_case(editor, *mode);
        return mode != nullptr;
    }
    if (key == "para.bullets") {
        if (item.command != "para.defineBullet") return false;
        target.requests.push(PaneKind::DefineList);
        return true;
    }
    if (key == "para.numbering") return run_numbering_item(target, item);
    if (key == "para.multilevel")
        return item.command.empty() ? execute_list_command(editor, key, label)
                                    : route_to_command(target, item.command, label);
    if (key == "para.sort") {
        sort_selected_blocks(editor, label.find("Z to A") != std::string_view::npos);
        return true;
    }
    if (key == "para.lineSpacing") {
        const std::optional<float> multiple = read_number(label);
        if (multiple) set_line_spacing(editor, *multiple);
        return multiple.has_value();
    }
    if (key == "para.borders") return run_borders_item(target, label);
    if (key == "Style commands") return run_style_command(target, label);
    if (key == "edit.find") return run_find_item(target, label);
    if (key == "Select") {
        if (item.command != "select.all") return false;
        editor.select_all();
        return true;
    }
    return false;
}

std::optional<bool> home_menu_item_checked(const Editor& editor, const MenuFacts& facts, std::string_view key,
                                           const MenuItem& item) {
    if (key == "format.underline")
        return item.label == "Underline" ? single_underline(editor) : editor.run_flag_active(RunToggle::DoubleUnderline);
    if (key == "para.lineSpacing") {
        const std::optional<float> multiple = read_number(item.label);
        return multiple && std::abs(*multiple - facts.line_spacing) < 0.01F;
    }
    return std::nullopt;
}

}  // namespace voru
