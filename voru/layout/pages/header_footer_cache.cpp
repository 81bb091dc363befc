#include "voru/layout/pages/header_footer_cache.hpp"

#include "docx/body/body.hpp"
#include "docx/sections/page_fields.hpp"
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

// Layouts kept at most, and the most header and footer markup they are laid out from
// together: a view that shows more pages than this starts over rather than grow without
// end while the user scrolls through a long document, however long its headers.
constexpr std::size_t kMaxContents = 256;
constexpr std::size_t kMaxMarkupKept = std::size_t{4} << 20;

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
    // A header or footer part as read, and whether what it shows depends on the page.
    struct PartBody {
        std::optional<docx::Body> body;  // none: the part does not read
        bool page_fields = false;
    };

    std::optional<Version> version;
    HeaderFooterSources sources;
    std::map<std::string, PartBody> bodies;  // by relationship id
    std::map<ContentKey, std::shared_ptr<const HeaderFooterContent>> contents;
    std::size_t markup_kept = 0;  // of the parts `contents` were laid out from, counted once per layout
    std::size_t parts_laid_out = 0;

    const PartBody& part_body(const docx::Document& document, const std::string& id) {
        auto found = bodies.find(id);
        if (found != bodies.end()) return found->second;
        PartBody read{docx::header_footer_body(document.package, id)};
        read.page_fields = read.body && docx::has_page_fields(*read.body);
        return bodies.emplace(id, std::move(read)).first->second;
    }

    // A part without page-number fields is laid out once for every page.
    const HeaderFooterContent& content(LayoutSession& session, const docx::Document& document, const std::string& id,
                                       const docx::PageFieldNumbers& numbers, float width) {
        const PartBody& part = part_body(document, id);
        const docx::PageFieldNumbers shown = part.page_fields ? numbers : docx::PageFieldNumbers{};
        ContentKey key{id,
                       shown.num_fmt,
                       shown.page,
                       shown.total_pages,
                       shown.section_pages,
                       std::bit_cast<std::uint32_t>(width)};
        if (const auto found = contents.find(key); found != contents.end()) return *found->second;

        auto made = std::make_shared<HeaderFooterContent>();
        const std::size_t markup = part.body && part.body->parsed ? part.body->source_size() : 0;
        if (part.body) {
            docx::Body filled = part.body->clone_deep();
            docx::fill_page_fields(filled, shown);
            *made = layout_header_footer_content(session, document.styles, filled, width);
            ++parts_laid_out;
        }
        if (contents.size() >= kMaxContents || markup_kept + markup > kMaxMarkupKept) {
            contents.clear();
            markup_kept = 0;
        }
        markup_kept += markup;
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
