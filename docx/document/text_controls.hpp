#pragma once
// Text content controls: inline w:sdt elements that are neither check boxes, lists,
// dates, pictures nor galleries, and whose content is plain runs of text. Someone
// filling in a form types, deletes and replaces text inside such a control's content
// and nowhere past its edges. Everything here works on the raw XML of the run that
// holds the control.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

// Whether the XML is exactly one inline text content control whose content holds
// nothing but text runs.
bool is_text_control(std::string_view xml);

struct ControlTextEdit {
    std::string xml;
    std::size_t caret = 0;  // in characters of the new content, after the text put in
};

// The control with its content characters [from, to) replaced by `text`, which takes
// the formatting of the run holding the character before `from` (the first run's at
// the start). While the control shows its placeholder the whole placeholder is
// replaced, the placeholder mark is dropped and the typed text loses the placeholder
// style. None when the XML is not a text control, the range lies past its content,
// or `text` holds a paragraph, line, page or column break.
std::optional<ControlTextEdit> replace_control_text(std::string_view xml, std::size_t from, std::size_t to,
                                                    std::string_view text);

// The XML with what filling in a form changes taken out: every check box's state and
// every text control's content and placeholder mark. Two versions of a block that
// give the same text here differ only in the values a form was filled in with.
std::string without_form_values(std::string_view xml);

}  // namespace docx
