/*
 * Sets or removes the page colour by editing the document's XML as text and bringing the display
 * setting into line. The new text is built before a transaction is opened, so a value that is no
 * colour, or a text without a place for it, ends the call with nothing changed.
 */
#include "voru/editor/pages/page_colour.hpp"

#include "docx/package/settings.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_elements.hpp"

#include <optional>
#include <string>

namespace voru {

namespace {

// The document.xml text with its w:background replaced by one of `colour`, or removed
// for none; none when the text has no body or no w:document start tag before it.
std::optional<std::string> with_background(std::string_view text, const std::optional<std::string>& colour) {
    const std::size_t body = text.find("<w:body");
    if (body == std::string_view::npos) return std::nullopt;
    // Only the part before the body is searched and edited, so the body's content is carried over
    // as it is.
    std::string head(text.substr(0, body));
    if (const auto background = docx::find_element_span(head, "w:background"))
        head.erase(background->start, background->end - background->start);
    if (colour) {
        // Looked up in the whole text because head stops before the root's end. The start also
        // holds in head, since the removed background lay behind the root's start tag.
        const std::optional<docx::ElementSpan> root = docx::find_element_span(text, "w:document");
        if (!root || root->start >= head.size()) return std::nullopt;
        const std::optional<std::string_view> tag = docx::closed_start_tag(std::string_view(head).substr(root->start));
        if (!tag) return std::nullopt;
        head.insert(root->start + tag->size(), R"(<w:background w:color=")" + *colour + R"("/>)");
    }
    return head.append(text.substr(body));
}

}  // namespace

void set_page_colour(Editor& editor, std::string_view value) {
    std::optional<std::string> colour;
    if (!value.empty()) {
        colour = docx::normalize_hex_colour(value);
        if (!colour) return;
    }
    const std::string old = editor.document().body.to_xml();
    const std::optional<std::string> text = with_background(old, colour);
    if (!text) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    // An unchanged text is not parsed again, but the setting below is still written.
    if (*text != old && !edit->body().adopt_xml(*text)) return;
    const std::optional<std::string_view> shown =
        colour ? std::optional<std::string_view>("<w:displayBackgroundShape/>") : std::nullopt;
    std::optional<std::string> problem;
    if (auto written = docx::set_setting(edit->document().package, "w:displayBackgroundShape", shown); !written)
        problem = written.error();
    edit->settings_changed();
    edit->commit(kKeepCaretFormatAndCells, std::move(problem));
}

}  // namespace voru
