#include "voru/editor/references/links/hyperlink_commands.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/package/part_names.hpp"
#include "docx/references/hyperlinks.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/protection.hpp"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

namespace {

constexpr std::string_view kHyperlinkStyle = R"(<w:rStyle w:val="Hyperlink"/>)";
constexpr std::string_view kEmptyRunProperties = "<w:rPr></w:rPr>";

// The first raw run of a body paragraph that starts at `from` or `from` + 1 and
// holds a link, with its place among the paragraph's raw runs.
struct LinkRun {
    std::size_t index = 0;
    std::size_t offset = 0;
    std::string_view xml;
    docx::HyperlinkInfo link;
};

std::optional<LinkRun> link_run(const std::vector<docx::RawRun>& runs, std::size_t from, std::size_t to) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].offset < from || runs[i].offset > to) continue;
        if (auto link = docx::hyperlink_runs(runs[i].xml)) return LinkRun{i, runs[i].offset, runs[i].xml, *link};
    }
    return std::nullopt;
}

// The target a relationship id names among the main part's relationships, as
// written (entities decoded); empty when there is no such relationship.
std::string relationship_target_text(const docx::Package& package, std::string_view id) {
    const auto rels = package.read_part_text(docx::relationships_part_name(package.main_part()));
    if (!rels) return {};
    const auto relationship = docx::find_relationship_by_id(*rels, id);
    return relationship ? relationship->target : std::string();
}

void erase_all(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// What stays of a link's run: the content of a w:hyperlink or w:fldSimple element,
// with whatever else the run holds around the element, or a complex field's result
// runs. None when there is nothing to unwrap.
std::optional<std::string> unwrapped_link(std::string_view run_xml) {
    const std::string_view xml = docx::trim_white_space(run_xml);
    for (const std::string_view name : {std::string_view("w:hyperlink"), std::string_view("w:fldSimple")}) {
        if (!docx::starts_with_tag(xml, name)) continue;
        const std::size_t gt = xml.find('>');
        if (gt == std::string_view::npos || xml[gt - 1] == '/') return std::nullopt;
        const std::size_t end = docx::element_end(xml, 0, name);
        const std::string_view element = xml.substr(0, end);
        const std::size_t close = element.rfind("</");
        if (close == std::string_view::npos || close <= gt || !element.substr(close + 2).starts_with(name))
            return std::nullopt;
        std::string content(element.substr(gt + 1, close - gt - 1));
        content.append(xml.substr(end));
        return content;
    }
    const auto result = docx::complex_field_result_xml(xml);
    if (!result) return std::nullopt;
    return std::string(*result);
}

}  // namespace

std::optional<HyperlinkAtCaret> hyperlink_at_caret(const Editor& editor) {
    if (!editor.selection() || editor.selection()->focus.cell) return std::nullopt;
    const Pos& focus = editor.selection()->focus.pos;
    const auto runs = docx::raw_runs_with_offsets(editor.document().body.blocks, focus.block);
    const auto found = link_run(runs, focus.at == 0 ? 0 : focus.at - 1, focus.at);
    if (!found) return std::nullopt;
    const docx::LinkTarget& target = found->link.target;
    std::string text;
    switch (target.kind) {
        case docx::LinkTargetKind::RelationshipId:
            text = relationship_target_text(editor.document().package, target.text);
            break;
        case docx::LinkTargetKind::Address:
            text = target.text;
            break;
        case docx::LinkTargetKind::Anchor:
            text = "#" + target.text;
            break;
    }
    return HyperlinkAtCaret{focus.block, found->offset, std::move(text)};
}

bool link_opens(std::string_view target) {
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://"),
                                          std::string_view("mailto:")})
        if (target.size() > scheme.size() && docx::equal_ignoring_ascii_case(target.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

void remove_hyperlink(Editor& editor) {
    const auto link = hyperlink_at_caret(editor);
    if (!link) {
        editor.set_status(kCaretNotInLink);
        return;
    }
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;

    docx::Body& body = edit->body();
    const auto runs = docx::raw_runs_with_offsets(body.blocks, link->paragraph);
    const auto run = link_run(runs, link->offset, link->offset);
    auto content = run && run->offset == link->offset ? unwrapped_link(run->xml) : std::nullopt;
    if (!content) {
        editor.set_status(kLinkNotRemoved);
        return;
    }
    erase_all(*content, kHyperlinkStyle);
    erase_all(*content, kEmptyRunProperties);

    // The raw runs appear in the paragraph's text in run order: find each after the
    // last, so that an earlier run with the same XML is not taken for the link's.
    std::string paragraph = body.block_xml(link->paragraph);
    std::size_t from = 0;
    std::optional<std::size_t> match;
    for (std::size_t i = 0; i <= run->index; ++i) {
        const std::size_t at = paragraph.find(runs[i].xml, from);
        if (at == std::string::npos) break;
        if (i == run->index) match = at;
        from = at + runs[i].xml.size();
    }
    if (!match) {
        editor.set_status(kLinkNotRemoved);
        return;
    }
    paragraph.replace(*match, run->xml.size(), *content);
    const std::array<std::pair<std::size_t, std::string>, 1> replacement{{{link->paragraph, std::move(paragraph)}}};
    if (!body.replace_blocks_xml(replacement)) {
        editor.set_status(kLinkNotRemoved);
        return;
    }
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
