// The Page setup, Page borders and Header and footer panes in headless frames over the
// two-section fixture: what they write into which section, and what the laid-out and
// exported pages then show.

#include "docx/package/related_parts.hpp"
#include "docx/package/settings.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/tests/package_builder.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/layout/pages/header_footer_layout.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/panes/format/paragraph_pane_values.hpp"
#include "voru/panes/pages/page_panes_state.hpp"
#include "voru/panes/pane_registry.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using docx::HeaderFooterKind;
using test::body_place;
using test::PaneBody;

class PagePanes : public PaneBody {
protected:
    void open_sections(PaneKind kind, std::size_t section) {
        open(kind, test::fixture_editor("sections.docx"));
        const std::vector<docx::SectionEntry> entries = sections();
        editor_->set_caret(body_place(section == 0 ? 0 : entries.back().block - 1, 0), false);
        frame();
    }
    std::vector<docx::SectionEntry> sections() const { return docx::section_entries(editor_->document().body); }

    // Each page's header and footer lines as layout shows them, "|" after each line.
    std::vector<std::string> page_chrome() {
        const LayoutResult result =
            layout_document(layout_, editor_->document(), editor_->document_id(), editor_->revision());
        const PageNotes notes{result.footnotes.get(), result.endnotes.get()};
        const std::vector<PageFrame> pages =
            paginate(result.layout->blocks, result.layout->section_setups, 0, 0, layout_.view, notes);
        const auto numbers = number_pages(editor_->document(), result.layout->blocks, pages);
        std::vector<std::string> shown;
        for (std::size_t k = 0; k < pages.size(); ++k) {
            std::u32string text;
            const HeaderFooterLayout chrome =
                layout_page_header_footer(layout_, editor_->document(), pages[k], *numbers[k]);
            for (const PlacedGalley& line : chrome.lines) {
                for (const platform::Glyph& glyph : line.galley->glyphs()) text += glyph.chr;
                text += U'|';
            }
            shown.emplace_back(text.begin(), text.end());  // the fixture's texts are ASCII
        }
        return shown;
    }
    PaintList exported() {
        return paint_document_for_export(layout_, editor_->document(), editor_->document_id(), editor_->revision(),
                                         MarkupMode::NoMarkup);
    }
    static std::string painted_text(const PaintPage& page) {
        std::string text;
        for (const PaintItem& item : page.items)
            if (const auto* run = std::get_if<PaintText>(&item.kind)) text.append(run->text).append(" ");
        return text;
    }
    static std::size_t painted_lines(const PaintPage& page) {
        return static_cast<std::size_t>(std::ranges::count_if(
            page.items, [](const PaintItem& item) { return std::holds_alternative<PaintLine>(item.kind); }));
    }
};

TEST(PageSetupText, PaperIsWrittenSmallerSideFirstAndLandscapeWhenWider) {
    struct Case {
        PageSetupFields fields;
        const char* page_size;
        const char* top_margin;
    };
    const Case cases[] = {
        {{2.54F, 2.54F, 2.54F, 2.54F, 29.7F, 21}, R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)",
         R"(w:top="1440")"},
        {{-1, 2.54F, 2.54F, 2.54F, 21, 29.7F}, R"(<w:pgSz w:w="11906" w:h="16838"/>)", R"(w:top="0")"},
    };
    for (const std::string_view old : {"", R"(<w:sectPr><w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/></w:sectPr>)"})
        for (const Case& c : cases) {
            const std::string text = sect_pr_with_page_setup(old, section_page_setup(c.fields));
            EXPECT_NE(text.find(c.page_size), std::string::npos) << text;
            EXPECT_NE(text.find(c.top_margin), std::string::npos) << text;
        }
}

// Apply changes the margins, paper and orientation of the caret's section only: the
// first section's w:sectPr (in its last paragraph) turns landscape and the export's first
// pages with it, while the second section keeps its text.
TEST_F(PagePanes, PageSetupChangesOnlyTheCaretSection) {
    open_sections(PaneKind::PageSetup, 0);
    PageSetupFields& fields = state<PagePanesState>().page_setup.fields;
    EXPECT_NEAR(fields.width, 21.0F, 0.01F);
    EXPECT_NEAR(fields.height, 29.7F, 0.01F);
    const std::string second = sections().at(1).sect_pr;
    const float portrait_width = exported().at(0).width;

    fields.top = -1;
    fields.left = 3;
    std::swap(fields.width, fields.height);
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_EQ(editor_->undo_stack().size(), 1U);
    const std::string first = sections().at(0).sect_pr;
    EXPECT_NE(first.find(R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)"), std::string::npos) << first;
    EXPECT_NE(first.find(R"(w:top="0")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"(w:left="1701")"), std::string::npos) << first;
    EXPECT_NE(test::paragraph(*editor_, sections().at(0).block).ppr.find(first), std::string::npos);
    EXPECT_EQ(sections().at(1).sect_pr, second);

    const PaintList pages = exported();
    EXPECT_NEAR(pages.at(0).width, portrait_width * 29.7F / 21.0F, 1.0F);
    EXPECT_NEAR(pages.back().width, portrait_width * 29.7F / 21.0F, 1.0F);
    frame();
    EXPECT_NEAR(state<PagePanesState>().page_setup.fields.top, 0.0F, 1e-6F);  // reloaded from the document
}

TEST_F(PagePanes, ASectionWithoutPageSetupLoadsLetterWithInchMargins) {
    open(PaneKind::PageSetup, test::editor_of("<w:p><w:pPr><w:sectPr/></w:pPr></w:p>" + test::para("a")));
    editor_->set_caret(body_place(0, 0), false);
    frame();
    const PageSetupFields& fields = state<PagePanesState>().page_setup.fields;
    EXPECT_NEAR(fields.width, 21.59F, 1e-3F);
    EXPECT_NEAR(fields.height, 27.94F, 1e-3F);
    for (const float margin : {fields.top, fields.bottom, fields.left, fields.right}) EXPECT_NEAR(margin, 2.54F, 1e-3F);
}

// The border goes on the caret section's pages only and is painted in the export; "None"
// takes an undo step even where there is no border.
TEST_F(PagePanes, PageBordersGoOnTheCaretSectionAndIntoTheExport) {
    open_sections(PaneKind::PageBorders, 1);
    const PaintList before = exported();
    ASSERT_TRUE(click_item("Apply to this section"));
    const std::vector<docx::SectionEntry> entries = sections();
    EXPECT_EQ(entries.at(0).sect_pr.find("w:pgBorders"), std::string::npos);
    const std::string written = entries.at(1).sect_pr;
    for (const char* part : {R"(<w:pgBorders w:offsetFrom="page">)", R"(<w:top w:val="single" w:sz="4" w:space="24")",
                             R"(<w:right w:val="single" w:sz="4" w:space="24")"})
        EXPECT_NE(written.find(part), std::string::npos) << written;

    const PaintList after = exported();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t page = 0; page < after.size(); ++page) {
        SCOPED_TRACE(page);
        if (page < 2)
            EXPECT_EQ(painted_lines(after[page]), painted_lines(before[page]));
        else
            EXPECT_GE(painted_lines(after[page]), painted_lines(before[page]) + 4);
    }

    editor_->set_caret(body_place(0, 0), false);
    ASSERT_TRUE(click_item("None"));
    EXPECT_EQ(editor_->undo_stack().size(), 2U);
    EXPECT_EQ(sections().at(0).sect_pr.find("w:pgBorders"), std::string::npos);
}

// Each pane's main action on a copy of the fixture, saved and read back: the section it
// acted on holds the change, the other section is as it was.
TEST_F(PagePanes, EachPaneSavesItsSectionIntoTheDocument) {
    struct Case {
        PaneKind kind;
        std::size_t section;
        std::function<void()> act;
        std::vector<const char*> written;
    };
    const Case cases[] = {
        {PaneKind::PageSetup, 0,
         [&] {
             PageSetupFields& fields = state<PagePanesState>().page_setup.fields;
             fields.top = -1;
             fields.width = 29.7F;
             fields.height = 21;
             ASSERT_TRUE(click_item("Apply"));
         },
         {R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)", R"(w:top="0")"}},
        {PaneKind::HeaderAndFooter, 0,
         [&] {
             state<PagePanesState>().header_footer.header = "Edited\nheader";
             ASSERT_TRUE(click_item("Apply"));
         },
         {}},
        {PaneKind::PageBorders, 1,
         [&] {
             ASSERT_TRUE(click_item("Shadow"));
             press(item_id("##style", {"page-border"}));
             press(popup_item_id("Double"));
             press(item_id("##width", {"page-border"}));
             press(popup_item_id("1.5 pt"));
             ASSERT_TRUE(click_item("Apply to this section"));
         },
         {R"(<w:pgBorders w:offsetFrom="page">)", R"(<w:left w:val="double" w:sz="12" w:space="24" w:color="auto" w:shadow="1"/>)"}},
    };
    const std::vector<std::uint8_t> original = test::fixture_bytes("sections.docx");
    for (const Case& c : cases) {
        SCOPED_TRACE(pane_title(c.kind));
        open_sections(c.kind, c.section);
        const std::vector<docx::SectionEntry> before = sections();
        const auto header = docx::section_header_ref(before.at(0).sect_pr, false, HeaderFooterKind::Default);
        c.act();
        std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
        ASSERT_TRUE(reopened);
        const std::vector<docx::SectionEntry> after = docx::section_entries(reopened->document().body);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after.at(1 - c.section).sect_pr, before.at(1 - c.section).sect_pr);
        for (const char* written : c.written)
            EXPECT_NE(after.at(c.section).sect_pr.find(written), std::string::npos) << after.at(c.section).sect_pr;
        const std::string header_text = header ? header_footer_text(*reopened, *header) : "";
        EXPECT_EQ(header_text, c.kind == PaneKind::HeaderAndFooter ? "Edited\nheader" : "Section 1 header");
    }
}

// Each case starts from the fixture with the pane open in a section, does what a user
// would, and gives the header and footer lines every page then shows.
TEST_F(PagePanes, HeaderAndFooterEditsShowOnTheirPages) {
    struct Case {
        const char* name;
        std::size_t section;
        std::function<void()> act;
        std::vector<std::string> pages;
    };
    const auto apply_header = [this](const char* text) {
        frame();
        state<PagePanesState>().header_footer.header = text;
        ASSERT_TRUE(click_item("Apply"));
    };
    const std::string first_page = "Section 1 first-page header|Section 1 first-page footer, page 1|";
    const std::string second_page = "Section 1 header|Section 1 footer, page 2 of 4|";
    const Case cases[] = {
        {"edit", 1, [&] { apply_header("Edited"); },
         {first_page, second_page, "Edited|Section 2 footer, page 1|", "Edited|Section 2 footer, page 2|"}},
        {"link to previous", 1, [&] { ASSERT_TRUE(click_item("Header: link to previous")); },
         {first_page, second_page, "Section 1 header|Section 2 footer, page 1|", "Section 1 header|Section 2 footer, page 2|"}},
        {"a linked header edited changes the part it shares with the first section", 1,
         [&] {
             ASSERT_TRUE(click_item("Header: link to previous"));
             apply_header("Own");
             EXPECT_FALSE(docx::section_header_ref(sections().at(1).sect_pr, false, HeaderFooterKind::Default));
         },
         {first_page, "Own|Section 1 footer, page 2 of 4|", "Own|Section 2 footer, page 1|",
          "Own|Section 2 footer, page 2|"}},
        {"a footer with page numbers is not flattened", 1,
         [&] {
             frame();
             state<PagePanesState>().header_footer.footer = "Flat";
             ASSERT_TRUE(click_item("Apply"));
             EXPECT_EQ(editor_->status_message(), kHeaderFooterNotPlain);
         },
         {first_page, second_page, "Section 2 header (landscape)|Section 2 footer, page 1|",
          "Section 2 header (landscape)|Section 2 footer, page 2|"}},
        {"remove header", 1, [&] { ASSERT_TRUE(click_item("Remove header")); },
         {first_page, second_page, "Section 1 header|Section 2 footer, page 1|", "Section 1 header|Section 2 footer, page 2|"}},
        {"unlinked again, the section edits its own copy", 1,
         [&] {
             ASSERT_TRUE(click_item("Header: link to previous"));
             ASSERT_TRUE(click_item("Header: link to previous"));
             frame();
             EXPECT_EQ(state<PagePanesState>().header_footer.header, "Section 1 header");
             apply_header("Own");
         },
         {first_page, second_page, "Own|Section 2 footer, page 1|", "Own|Section 2 footer, page 2|"}},
        {"no different first page", 0, [&] { ASSERT_TRUE(click_item("Different first page")); },
         {"Section 1 header|Section 1 footer, page 1 of 4|", second_page, "Section 2 header (landscape)|Section 2 footer, page 1|",
          "Section 2 header (landscape)|Section 2 footer, page 2|"}},
        {"different odd and even pages", 0,
         [&] {
             ASSERT_TRUE(click_item("Different odd and even pages"));
             ASSERT_TRUE(click_item("Even pages"));
             apply_header("Even header");
         },
         {first_page, "Even header|", "Section 2 header (landscape)|Section 2 footer, page 1|", "Even header|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_sections(PaneKind::HeaderAndFooter, c.section);
        c.act();
        EXPECT_EQ(page_chrome(), c.pages);
        const PaintList pages = exported();
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t k = 0; k < pages.size(); ++k) {
            const std::string header = c.pages[k].substr(0, c.pages[k].find('|'));
            EXPECT_NE(painted_text(pages[k]).find(header), std::string::npos) << "page " << k + 1;
        }
    }
}

// The second section shows the first one's header with "link to previous" ticked;
// unticking gives it a part of its own; the first section offers no link.
TEST_F(PagePanes, UnlinkingGivesTheSectionItsOwnPart) {
    open_sections(PaneKind::HeaderAndFooter, 1);
    ASSERT_TRUE(click_item("Header: link to previous"));
    frame();
    EXPECT_FALSE(docx::section_header_ref(sections().at(1).sect_pr, false, HeaderFooterKind::Default));
    EXPECT_EQ(state<PagePanesState>().header_footer.header, "Section 1 header");
    ASSERT_TRUE(click_item("Header: link to previous"));
    const auto own = docx::section_header_ref(sections().at(1).sect_pr, false, HeaderFooterKind::Default);
    ASSERT_TRUE(own);
    EXPECT_NE(own, docx::section_header_ref(sections().at(0).sect_pr, false, HeaderFooterKind::Default));
    EXPECT_EQ(header_footer_text(*editor_, *own), "Section 1 header");

    editor_->set_caret(body_place(0, 0), false);
    EXPECT_FALSE(point_of(item_id("Header: link to previous")));
}

// The page-number presets write their numbers bold and italic as the pane's two
// check boxes say; the check boxes stay ticked for the next preset.
TEST_F(PagePanes, PageNumberPresetsTakeTheBoldAndItalicTicks) {
    height_ = 1200;  // the whole pane, every preset included
    open_sections(PaneKind::HeaderAndFooter, 0);
    ASSERT_TRUE(click_item("Bold page number"));
    ASSERT_TRUE(click_item("Italic page number"));
    ASSERT_TRUE(click_item("Top left, Page X of Y"));
    const auto id = docx::section_header_ref(sections().at(0).sect_pr, false, HeaderFooterKind::Default);
    ASSERT_TRUE(id);
    const std::optional<docx::HeaderFooterPart> part = docx::header_footer_part(editor_->document().package, *id);
    ASSERT_TRUE(part);
    // The results stored are the caret's page and the page count.
    const auto number = [](const char* n) {
        return R"(<w:r><w:rPr><w:b/><w:i/></w:rPr><w:t>)" + std::string(n) + "</w:t></w:r>";
    };
    EXPECT_NE(part->xml.find(R"( PAGE \* MERGEFORMAT ">)" + number("1")), std::string::npos) << part->xml;
    EXPECT_NE(part->xml.find(R"( NUMPAGES \* MERGEFORMAT ">)" + number("4")), std::string::npos) << part->xml;
    EXPECT_NE(part->xml.find(R"(<w:r><w:t xml:space="preserve">Page </w:t></w:r>)"), std::string::npos)
        << "the words stay plain";
    const HeaderFooterValues& values = state<PagePanesState>().header_footer;
    EXPECT_TRUE(values.bold_page_number && values.italic_page_number);
}

// The pane's page-number fields show the caret's page and the page count of the print
// layout (the part stores page 2 for section 1's footer); a line holding them that is
// left as it was stays as written while another line is added.
TEST_F(PagePanes, HeaderAndFooterShowTheCaretsPageAndCount) {
    open_sections(PaneKind::HeaderAndFooter, 0);
    HeaderFooterValues& values = state<PagePanesState>().header_footer;
    EXPECT_EQ(values.footer, "Section 1 footer, page 1 of 4");
    values.footer += "\nmore";
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_FALSE(editor_->status_message());
    EXPECT_EQ(page_chrome().at(1), "Section 1 header|Section 1 footer, page 2 of 4|more|");
}

// A refused edit of a line with page numbers names what can be done in the pane, and
// the field edited keeps the keyboard, so that the next keys go on into it rather than
// into the body at a caret out of view.
TEST_F(PagePanes, ARefusedEditKeepsTheKeyboardInItsField) {
    open_sections(PaneKind::HeaderAndFooter, 0);
    ASSERT_TRUE(type_into("##footer", "x"));
    ASSERT_TRUE(click_item("Apply"));
    ASSERT_TRUE(editor_->status_message());
    EXPECT_EQ(*editor_->status_message(), kHeaderFooterNotPlain);
    EXPECT_EQ(editor_->status_message()->find("on the page"), std::string::npos);
    frame();
    frame();
    EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, item_id("##footer"));
    context_.io().AddInputCharacter('y');
    frame();
    EXPECT_NE(state<PagePanesState>().header_footer.footer.find('y'), std::string::npos);
    EXPECT_TRUE(context_.io().WantTextInput);
}

// "Remove header" and "Remove footer" stand only for a reference the caret's section has
// of its own: a linked header has nothing there to remove.
TEST_F(PagePanes, RemoveStandsOnlyForTheSectionsOwnParts) {
    open_sections(PaneKind::HeaderAndFooter, 1);
    EXPECT_TRUE(point_of(item_id("Remove header")));
    ASSERT_TRUE(click_item("Header: link to previous"));
    frame();
    EXPECT_FALSE(point_of(item_id("Remove header")));
    EXPECT_TRUE(point_of(item_id("Remove footer")));
}

// "Different odd and even pages" makes the settings part, with its relationship and
// content type, when missing, and takes no undo step; unticking removes only the setting.
// A setting already on stays as written; one written off is replaced.
TEST_F(PagePanes, OddAndEvenPagesWriteTheSettingsWithoutAnUndoStep) {
    open(PaneKind::HeaderAndFooter, test::editor_of(test::para("a")));
    editor_->set_caret(body_place(0, 0), false);
    frame();
    ASSERT_TRUE(click_item("Different odd and even pages"));
    EXPECT_TRUE(editor_->undo_stack().empty());
    const auto part = docx::related_part_name(editor_->document().package, docx::settings_relationship_type());
    ASSERT_TRUE(part);
    EXPECT_NE(docx::settings_text(editor_->document().package).find("<w:evenAndOddHeaders/>"), std::string::npos);
    ASSERT_TRUE(editor_->save_to_bytes());
    const std::string types = docx::test::part_text(editor_->document().package, "[Content_Types].xml");
    EXPECT_NE(types.find(docx::settings_content_type), std::string::npos) << types;
    ASSERT_TRUE(click_item("Different odd and even pages"));
    EXPECT_EQ(docx::settings_text(editor_->document().package).find("evenAndOddHeaders"), std::string::npos);
    EXPECT_TRUE(editor_->document().package.has_part(*part));
    EXPECT_TRUE(editor_->undo_stack().empty());
    ASSERT_TRUE(click_item("Different first page"));
    EXPECT_EQ(editor_->undo_stack().size(), 1U);

    const std::pair<const char*, const char*> cases[] = {
        {R"(<w:evenAndOddHeaders w:val="1"/>)", R"(<w:evenAndOddHeaders w:val="1"/>)"},
        {R"(<w:evenAndOddHeaders w:val="false"/>)", "<w:evenAndOddHeaders/>"},
    };
    for (const auto& [before, after] : cases) {
        Editor editor = test::editor_of(test::para("a"), before);
        set_even_and_odd_pages(editor, true);
        EXPECT_NE(docx::settings_text(editor.document().package).find(after), std::string::npos) << before;
    }
}

// With "First page" chosen, switching the first page off makes the pane edit the
// default header again.
TEST_F(PagePanes, TheChosenKindFallsBackWhenItsPagesGo) {
    open_sections(PaneKind::HeaderAndFooter, 0);
    ASSERT_TRUE(click_item("First page"));
    frame();
    EXPECT_EQ(state<PagePanesState>().header_footer.header, "Section 1 first-page header");
    ASSERT_TRUE(click_item("Different first page"));
    frame();
    EXPECT_EQ(state<PagePanesState>().header_footer.kind, HeaderFooterKind::Default);
    EXPECT_EQ(state<PagePanesState>().header_footer.header, "Section 1 header");
}

// A pane kept open while another document opens shows that document's values, though
// the caret stands at the same place.
TEST_F(PagePanes, AnotherDocumentShowsItsOwnValues) {
    struct Case {
        PaneKind kind;
        std::function<Editor()> first;
        std::function<Editor()> second;
        std::function<std::string()> shown;
        const char* first_value;
        const char* second_value;
    };
    const auto indented = [] {
        return test::editor_of(R"(<w:p><w:pPr><w:ind w:left="567"/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>)");
    };
    const auto plain = [] { return test::editor_of(test::para("a")); };
    const auto fixture = [] { return test::fixture_editor("sections.docx"); };
    const auto centimetres = [](float value) { return std::to_string(static_cast<int>(std::lround(value * 100))); };
    const Case cases[] = {
        {PaneKind::ParagraphSettings, indented, plain,
         [&] { return centimetres(state<ParagraphPaneValues>().fields.left); }, "100", "0"},
        {PaneKind::PageSetup, [] { return test::editor_of("<w:p><w:pPr><w:sectPr/></w:pPr></w:p>"); }, fixture,
         [&] { return centimetres(state<PagePanesState>().page_setup.fields.width); }, "2159", "2100"},
        {PaneKind::HeaderAndFooter, fixture, plain, [&] { return state<PagePanesState>().header_footer.header; },
         "Section 1 header", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pane_title(c.kind));
        for (const auto& [make, expected] : {std::pair{c.first, c.first_value}, std::pair{c.second, c.second_value}}) {
            open(c.kind, make());
            editor_->set_caret(body_place(0, 0), false);
            frame();
            EXPECT_EQ(c.shown(), expected);
        }
    }
}

}  // namespace
}  // namespace voru
