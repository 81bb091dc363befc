/*
 * Reads the settings part and changes one child of its root element at a time. Reading goes from
 * the relationship to the stored text and then to the root element, converted so that children can
 * be looked up by "w:" names. set_setting works on the text in the part's own prefixes instead: it
 * finds the root, removes or places the child, splices the result between the untouched text
 * before and after, and stores it through write_related_part.
 */
#include "docx/package/settings.hpp"

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/part_prefixes.hpp"
#include "docx/xml/root_element.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/xml_elements.hpp"

#include <vector>

namespace docx {

namespace {

const std::string new_settings_part = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:settings" +
                                      namespace_declarations({{"w", wordprocessingml_namespace}}) + "></w:settings>";

constexpr std::string_view unreadable_settings =
    "The document's settings could not be read, so they were left as they are.";
constexpr std::string_view unknown_settings =
    "The document's settings are written in a form this program cannot change, so they were left as they are.";

struct SettingsRoot {
    ElementSpan span;
    MainPrefixes prefixes;
    std::string name;  // the root's qualified name as written
};

std::optional<SettingsRoot> settings_root(std::string_view text) {
    auto prefixes = main_prefixes(text, "settings");
    if (!prefixes) return std::nullopt;
    const std::size_t start = root_element_start(text).value_or(0);
    std::string name = element_name_in(*prefixes, "w:settings");
    const std::size_t end = element_end(text, start, name);
    return SettingsRoot{{start, end}, std::move(*prefixes), std::move(name)};
}

struct StoredSettings {
    std::string text;  // empty when there is no settings part
    bool readable = true;
};

// Three outcomes: no part gives empty text marked readable, a part that cannot be read gives empty
// text marked unreadable, and otherwise the text itself comes back. A relationship whose part is
// missing counts as no part.
StoredSettings stored_settings(const Package& package) {
    const auto name = related_part_name(package, settings_relationship_type());
    if (!name || !package.has_part(*name)) return {};
    auto text = package.read_part_text(*name);
    if (!text) return {{}, false};
    return {std::move(*text), true};
}

}  // namespace

std::string settings_relationship_type() { return relationship_type_uri("settings"); }

// Drops the readable flag, so a damaged part looks like an absent one to readers; set_setting asks
// stored_settings directly to keep them apart.
std::string settings_text(const Package& package) { return stored_settings(package).text; }

std::optional<std::string> settings_element_in(std::string_view settings_text) {
    const auto root = settings_root(settings_text);
    if (!root) return std::nullopt;
    return fragment_from(root->prefixes, settings_text.substr(root->span.start, root->span.end - root->span.start));
}

std::optional<std::string> setting_element(const Package& package, std::string_view name) {
    const auto element = settings_element_in(settings_text(package));
    if (!element) return std::nullopt;
    const auto span = find_child_element(*element, name);
    if (!span) return std::nullopt;
    return element->substr(span->start, span->end - span->start);
}

std::expected<void, std::string> set_setting(Package& package, std::string_view name,
                                             std::optional<std::string_view> child) {
    const StoredSettings stored = stored_settings(package);
    if (!stored.readable) return std::unexpected(std::string(unreadable_settings));
    // Removing a child from a document without settings must not make a settings part.
    if (!child && stored.text.empty()) return {};
    // Views either new_settings_part or `stored`, both alive until the end of the call; the
    // offsets in `root` count from the start of this text.
    const std::string_view base = stored.text.empty() ? new_settings_part : std::string_view(stored.text);
    const auto root = settings_root(base);
    if (!root) return std::unexpected(std::string(unknown_settings));
    const std::string_view element = base.substr(root->span.start, root->span.end - root->span.start);
    const std::string child_name = element_name_in(root->prefixes, name);

    std::string changed;
    if (!child) {
        if (!find_child_element(element, child_name)) return {};
        changed = remove_child_element(element, child_name);
    } else {
        const auto part_child = fragment_in(root->prefixes, *child);
        if (!part_child) return std::unexpected(std::string(unknown_settings));
        // The schema order in the part's own prefix.
        std::vector<std::string> names;
        // `names` is filled in full before `views` is taken, because a growing vector would leave
        // the views dangling. With the prefix "w" it stays empty and the table is used as it is.
        if (root->prefixes.element != "w")
            for (std::string_view n : SETTINGS_CHILD_ORDER_EXTENDED)
                names.push_back(element_name_in(root->prefixes, n));
        const std::vector<std::string_view> views(names.begin(), names.end());
        const OrderTable order = names.empty() ? SETTINGS_CHILD_ORDER_EXTENDED : OrderTable(views);
        // A self-closed root is opened up first, so that the child has a place inside it.
        changed =
            set_property_child(expand_empty_element(element, root->name), root->name, child_name, *part_child, order);
    }

    std::string text(base.substr(0, root->span.start));
    text.append(changed).append(base.substr(root->span.end));
    // A change that leaves the text as it was stores nothing. With no settings part, stored.text
    // is empty, so the new text differs and is written.
    if (text == stored.text) return {};
    const auto written = write_related_part(package, settings_relationship_type(), "settings.xml",
                                            settings_content_type, text, "settings");
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace docx
