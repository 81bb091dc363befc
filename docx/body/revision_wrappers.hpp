#pragma once
// Reading and making the start tags of tracked changes that runs carry as wrappers.
// A deletion of someone else's insertion nests in it: its wrapper is the insertion's
// start tag followed by the deletion's.

#include "docx/body/body.hpp"

#include <string>
#include <string_view>

namespace docx {

// " w:author=\"...\"" for the revision's author, escaped as wrappers write it. A
// wrapper is by that author when it contains this text.
std::string author_attribute(const RevisionInfo& revision);

// An insertion with nothing deleted in it.
bool is_insertion(const std::string& wrapper);

// The w:del start tag of a deletion (alone or nested in an insertion); empty when the
// wrapper is not a deletion.
std::string_view deletion_tag(const std::string& wrapper);

bool is_own_insertion(const std::string& wrapper, std::string_view author);
bool is_own_deletion(const std::string& wrapper, std::string_view author);

}  // namespace docx
