/*
 * Reads and writes the revision-tracking and hyphenation settings. Reading takes the settings
 * text, cuts out its root element and looks for child elements by their "w:" names, with defaults
 * for what is missing. Writing compares the wanted value with the current one and hands
 * set_setting either a new child element or nothing, which removes the child.
 */
#include "docx/package/revision_settings.hpp"

#include "docx/package/settings.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/xml_elements.hpp"

namespace docx {

namespace {

HyphenationSettings hyphenation_in(std::string_view settings_element) {
    const auto u32_of = [&](std::string_view name) -> std::optional<std::uint32_t> {
        const auto span = find_child_element(settings_element, name);
        if (!span) return std::nullopt;
        return setting_u32(settings_element.substr(span->start, span->end - span->start));
    };
    HyphenationSettings settings;
    settings.automatic = child_on_off(settings_element, "w:autoHyphenation").value_or(false);
    settings.zone = u32_of("w:hyphenationZone");
    settings.consecutive_limit = u32_of("w:consecutiveHyphenLimit").value_or(0);
    // The element states the opposite of the field: no w:doNotHyphenateCaps, or one that is off,
    // reads as hyphenate_caps true.
    settings.hyphenate_caps = !child_on_off(settings_element, "w:doNotHyphenateCaps").value_or(false);
    return settings;
}

std::optional<std::string> flag_element(bool present, std::string_view element) {
    return present ? std::optional<std::string>(element) : std::nullopt;
}

// For "w:hyphenationZone" and 360 this gives an element with w:val="360"; digits need no escaping.
std::string number_element(std::string_view name, std::uint32_t value) {
    std::string element = "<";
    element.append(name).append(" w:val=\"").append(std::to_string(value)).append("\"/>");
    return element;
}

}  // namespace

bool track_revisions_in(std::string_view settings_text) {
    const auto element = settings_element_in(settings_text);
    return element && child_on_off(*element, "w:trackRevisions").value_or(false);
}

bool track_revisions(const Package& package) { return track_revisions_in(settings_text(package)); }

std::expected<void, std::string> set_track_revisions(Package& package, bool on) {
    const auto element = settings_element_in(settings_text(package));
    // Three states matter: true, false and no element. Switching on returns early for true alone,
    // switching off for no element alone, so an element that reads false is written anew when
    // switching on and removed when switching off.
    const std::optional<bool> current = element ? child_on_off(*element, "w:trackRevisions") : std::nullopt;
    // Switching off also removes an element that is there but reads as off.
    if (on ? current == true : !current) return {};
    return set_setting(package, "w:trackRevisions", flag_element(on, "<w:trackRevisions/>"));
}

std::optional<std::uint32_t> setting_u32(std::string_view element_xml) {
    const auto value = attribute_value(start_tag_of(element_xml), "w:val");
    if (!value) return std::nullopt;
    return read_uint32(*value);
}

HyphenationSettings hyphenation_settings(const Package& package) {
    const auto element = settings_element_in(settings_text(package));
    return element ? hyphenation_in(*element) : HyphenationSettings{};
}

std::expected<void, std::string> set_hyphenation_settings(Package& package, const HyphenationSettings& settings) {
    // Taken once, before the first write. The fields are stored one after another, so when one
    // fails, those before it stay written.
    const HyphenationSettings current = hyphenation_settings(package);
    if (settings.automatic != current.automatic) {
        const auto done =
            set_setting(package, "w:autoHyphenation", flag_element(settings.automatic, "<w:autoHyphenation/>"));
        if (!done) return done;
    }
    // An element whose value does not read counts as no zone, and stays when none is asked for.
    if (settings.zone != current.zone) {
        // A zone of 0 is a value and is written as one; an empty zone removes the element.
        const std::optional<std::string> zone =
            settings.zone ? std::optional<std::string>(number_element("w:hyphenationZone", *settings.zone))
                          : std::nullopt;
        const auto done = set_setting(package, "w:hyphenationZone", zone);
        if (!done) return done;
    }
    // Unlike the zone, a limit of 0 removes the element. One that is there but already reads as 0
    // equals it and stays.
    if (settings.consecutive_limit != current.consecutive_limit) {
        const std::optional<std::string> limit =
            settings.consecutive_limit
                ? std::optional<std::string>(number_element("w:consecutiveHyphenLimit", settings.consecutive_limit))
                : std::nullopt;
        const auto done = set_setting(package, "w:consecutiveHyphenLimit", limit);
        if (!done) return done;
    }
    if (settings.hyphenate_caps != current.hyphenate_caps) {
        // Turned round again: the element is written when caps are not to be hyphenated.
        const auto done = set_setting(package, "w:doNotHyphenateCaps",
                                      flag_element(!settings.hyphenate_caps, "<w:doNotHyphenateCaps/>"));
        if (!done) return done;
    }
    return {};
}

}  // namespace docx
