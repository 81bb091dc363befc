#pragma once
// The editing restriction a settings part enforces (w:documentProtection), read once
// into a kind so that checks before every edit compare a value, not text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

class Package;

enum class DocumentProtection : std::uint8_t {
    None,  // no restriction, or one that is not enforced
    ReadOnly,  // no changes
    Comments,  // comments only
    TrackedChanges,  // tracked changes only
    Forms,  // filling in forms only
};

// The enforced restriction of the package's settings: w:enforcement "true", "on" or
// "1" enforces it; w:edit names the kind, "readOnly" when absent. A value this
// program does not know admits no change, as read-only does.
DocumentProtection document_protection(const Package& package);

// The w:edit value of the enforced restriction as written, entities decoded:
// "readOnly" when it has none; none when nothing is enforced.
std::optional<std::string> enforced_edit_value(const Package& package);

// Whether the enforced restriction is kept by a password (a w:hashValue or the older
// w:hash): only someone who knows it may stop the restriction.
bool enforced_protection_has_password(const Package& package);

// The w:edit value that writes a kind; none for DocumentProtection::None.
std::optional<std::string_view> protection_edit_value(DocumentProtection protection);

}  // namespace docx
