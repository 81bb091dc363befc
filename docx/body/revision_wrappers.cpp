/*
 * Builds the start tag that a tracked change puts around runs, and classifies such tags by
 * searching their text. The tests look for w:ins and w:del alone, so a w:moveTo or w:moveFrom
 * wrapper is neither an insertion nor a deletion here. Ownership is a search for the text
 * author_attribute makes, which Body::revision_wrapper also writes, so both must keep the same
 * form.
 */
#include "docx/body/revision_wrappers.hpp"

#include "docx/xml/lexer.hpp"

namespace docx {

namespace {

bool wrapper_contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string author_attribute(const RevisionInfo& revision) {
    std::string attribute = " w:author=\"";
    attribute.append(escape_xml_attribute(revision.author)).append("\"");
    return attribute;
}

bool is_insertion(const std::string& wrapper) { return wrapper.starts_with("<w:ins") && deletion_tag(wrapper).empty(); }

// The result points into `wrapper`, which must outlive it.
std::string_view deletion_tag(const std::string& wrapper) {
    if (wrapper.starts_with("<w:del")) return wrapper;
    if (!wrapper.starts_with("<w:ins")) return {};
    // Values are escaped, so a "<" starts a tag.
    const std::size_t nested = wrapper.find("<w:del", 1);
    return nested == std::string::npos ? std::string_view() : std::string_view(wrapper).substr(nested);
}

bool is_own_insertion(const std::string& wrapper, std::string_view author) {
    return is_insertion(wrapper) && wrapper_contains(wrapper, author);
}

bool is_own_deletion(const std::string& wrapper, std::string_view author) {
    // Only the deletion's part is searched, so the author of an insertion around it does not
    // count.
    return wrapper_contains(deletion_tag(wrapper), author);
}

std::shared_ptr<const std::string> Body::revision_wrapper(std::string_view kind) {
    if (!revision) return nullptr;
    // An id is used up only when a revision is set.
    const std::uint32_t id = next_id++;
    std::string wrapper = "<";
    wrapper.append(kind)
        .append(" w:id=\"")
        .append(std::to_string(id))
        .append("\"")
        .append(author_attribute(*revision))
        .append(" w:date=\"")
        .append(escape_xml_attribute(revision->date))
        .append("\">");
    return std::make_shared<const std::string>(std::move(wrapper));
}

}  // namespace docx
