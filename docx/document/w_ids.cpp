/*
 * Gathers the body text and the related note and comment parts that can be read, then has
 * next_unused_w_id choose one id for them all.
 */
#include "docx/document/w_ids.hpp"

#include "docx/body/unused_w_id.hpp"
#include "docx/package/package.hpp"
#include "docx/package/relationships.hpp"

#include <string>
#include <vector>

namespace docx {

std::uint32_t next_free_w_id(const Package& package, std::string_view body_xml) {
    std::vector<std::string> parts;
    for (const std::string_view kind : {"footnotes", "endnotes", "comments"}) {
        const auto name = part_for_relationship_type(package, package.main_part(), kind);
        if (!name) continue;
        if (auto text = package.read_part_text(*name)) parts.push_back(std::move(*text));
    }
    // These views point into `parts`, which is complete by now and must not change until the call
    // returns.
    std::vector<std::string_view> texts{body_xml};
    texts.insert(texts.end(), parts.begin(), parts.end());
    return next_unused_w_id(texts, 0);
}

}  // namespace docx
