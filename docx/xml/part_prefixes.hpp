#pragma once
// The prefix a part uses for the main WordprocessingML namespace. The readers and
// writers of this module name elements and attributes "w:..." as written. A part
// whose root uses another prefix, or makes the namespace its default, is still read
// and edited in place: names and fragments are translated to the part's own prefixes
// on the way in and back to "w:" on the way out, and the rest of the part stays as
// it was written.

#include <optional>
#include <string>
#include <string_view>

namespace docx {

struct MainPrefixes {
    std::string element;  // empty when the namespace is the default one
    // A non-empty prefix the root binds to the namespace, for qualified attributes;
    // none when the root declares none.
    std::optional<std::string> attribute;

    bool is_w() const { return element == "w" && attribute == "w"; }
};

// The prefixes of the root element of `text` when its local name is `root_local_name`
// and it lies in the main namespace (transitional or strict). A root written with
// the "w" prefix is taken as it is, the way names are matched everywhere else. None
// for any other root, and for a root that is not closed.
std::optional<MainPrefixes> main_prefixes(std::string_view text, std::string_view root_local_name);

// A "w:" name in the part's element prefix.
std::string element_name_in(const MainPrefixes& prefixes, std::string_view w_name);

// A fragment written with "w:" names, in the part's prefixes; none when it holds a
// "w:" attribute and the part declares no prefix for one.
std::optional<std::string> fragment_in(const MainPrefixes& prefixes, std::string_view w_fragment);

// A fragment of the part, with its names in the main namespace written "w:".
std::string fragment_from(const MainPrefixes& prefixes, std::string_view fragment);

}  // namespace docx
