#include "voru/layout/pages/header_footer_cache.hpp"

#include "docx/body/body.hpp"
#include "voru/layout/pages/detail/header_footer_parts.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <bit>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace voru {

namespace {

// Layouts kept at most; a view that shows more pages than this starts over rather than
// grow without end while the user scrolls through a long document.
constexpr std::size_t kMaxContents = 256;

struct Version {
    std::uint64_t document_id = 0;
    std::uint64_t revision = 0;
    ViewFlags view;
    bool operator==(const Version&) const = default;
};

// Part id, page-number format, page, total, section pages, width bits.
using ContentKey = std::tuple<std::string, std::string, std::int64_t, std::int64_t, std::int64_t, std::uint32_t>;

}  // namespace

struct HeaderFooterCache::State {
    std::optional<Version> version;
    HeaderFooterSources sources;
    std::map<std::string, std::optional<docx::Body>> bodies;  // parsed parts by relationship id
    std::map<ContentKey, std::shared_ptr<const HeaderFooterContent>> contents;
    std::size_t parts_laid_out = 0;

    const HeaderFooterContent& content(LayoutSession& session, const docx::Document& document, const std::string& id,
                                       const docx::PageFieldNumbers& numbers, float width) {
        ContentKey key{id,
                       numbers.num_fmt,
                       numbers.page,
                       numbers.total_pages,
                       numbers.section_pages,
                       std::bit_cast<std::uint32_t>(width)};
        if (const auto found = contents.find(key); found != contents.end()) return *found->second;

        auto body = bodies.find(id);
        if (body == bodies.end()) body = bodies.emplace(id, docx::header_footer_body(document.package, id)).first;
        auto made = std::make_shared<HeaderFooterContent>();
        if (body->second) {
            docx::Body filled = body->second->clone_deep();
            docx::fill_page_fields(filled, numbers);
            *made = layout_header_footer_content(session, document.styles, filled, width);
            ++parts_laid_out;
        }
        if (contents.size() >= kMaxContents) contents.clear();
        return *contents.emplace(std::move(key), std::move(made)).first->second;
    }
};

HeaderFooterCache::HeaderFooterCache() : state_(std::make_unique<State>()) {}
HeaderFooterCache::~HeaderFooterCache() = default;
HeaderFooterCache::HeaderFooterCache(HeaderFooterCache&&) noexcept = default;
HeaderFooterCache& HeaderFooterCache::operator=(HeaderFooterCache&&) noexcept = default;

std::size_t HeaderFooterCache::parts_laid_out() const { return state_->parts_laid_out; }

HeaderFooterLayout HeaderFooterCache::layout(LayoutSession& session, const docx::Document& document,
                                             std::uint64_t document_id, std::uint64_t revision, const PageFrame& frame,
                                             const PageNumberInfo& info) {
    State& state = *state_;
    const Version version{document_id, revision, session.view};
    if (state.version != version) {
        const std::size_t laid_out = state.parts_laid_out;
        state = State{};
        state.parts_laid_out = laid_out;
        state.version = version;
        state.sources = header_footer_sources(document);
    }

    HeaderFooterLayout out;
    const PageHeaderFooter parts = page_header_footer(state.sources, info);
    const docx::PageFieldNumbers numbers = page_field_numbers(info);
    const float width = header_footer_width(frame, session.view);
    if (parts.header) {
        place_header_footer(out, state.content(session, document, *parts.header, numbers, width), frame, false,
                            session.view);
    }
    if (parts.footer) {
        place_header_footer(out, state.content(session, document, *parts.footer, numbers, width), frame, true,
                            session.view);
    }
    return out;
}

}  // namespace voru
