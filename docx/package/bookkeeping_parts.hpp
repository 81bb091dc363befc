#pragma once
// The package's shared bookkeeping parts: the relationships parts and the content
// types part. Edits of every kind add their entries to the same few of them, so one
// edit's change of such a part is taken back or made again entry by entry, keeping
// the entries that other edits made since.

#include <optional>
#include <string>
#include <string_view>

namespace docx {

// Whether a part is a relationships part (its name ends in ".rels", in any case) or
// the content types part.
bool is_bookkeeping_part(std::string_view part_name);

// The bookkeeping part `now` with the change from `from` to `to` made on it entry by
// entry: an entry that `from` has and `to` lacks is taken out, one that `to` has and
// `from` lacks or writes otherwise is put in as `to` writes it (in place of the entry
// of that key in `now`, or beside its neighbours in `to`). Entries are matched by Id
// (Relationship), by Extension (Default) or by PartName (Override), the latter two
// ignoring ASCII case; every other entry and everything between entries stays as
// `now` writes it. An empty `from` or `to` stands for a part without entries. None
// when `now`, or a `from` or `to` that is not empty, has no root element.
std::optional<std::string> apply_entry_changes(std::string_view now, std::string_view from, std::string_view to);

}  // namespace docx
