/*
 * Tests reading and changing two groups of options in the settings part: tracked revisions and
 * hyphenation. Both go through the main part's settings relationship, which may be absent, point
 * outside the package or lead to an oddly named part. Writes are compared as whole XML text,
 * because an edit has to keep the other settings, the root's prefix and the order of the children.
 * Where nothing can or need be written, the package's overrides must stay empty.
 */
#include "docx/package/revision_settings.hpp"

#include "docx/package/blank.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/settings.hpp"
#include "docx/tests/package_builder.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace docx {
namespace {

using test::package_with;
using test::part_text;
using test::relationship;
using test::rels_part;

const std::string revision_main_uri = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Expected results are built with this helper too, so comparing with it checks the root tag as
// well as the children.
std::string revision_w_settings(const std::string& children) {
    return "<w:settings xmlns:w=\"" + revision_main_uri + "\">" + children + "</w:settings>";
}

Package package_with_revision_settings(const std::string& settings) {
    return package_with("word/document.xml",
                        {{"word/_rels/document.xml.rels", rels_part(relationship("rId1", "settings", "settings.xml"))},
                         {"word/settings.xml", settings}});
}

TEST(TrackRevisions, OnOffRule) {
    // An element without a value is on, and so is one with a value other than "false", "off" or
    // "0", which is why "yes" counts as on. The element name must match in full.
    const struct {
        std::string children;
        bool on;
    } cases[] = {
        {"", false},
        {"<w:trackRevisions/>", true},
        {"<w:trackRevisions w:val=\"1\"/>", true},
        {"<w:trackRevisions w:val=\"true\"/>", true},
        {"<w:trackRevisions w:val=\"on\"/>", true},
        {"<w:trackRevisions w:val=\"yes\"/>", true},
        {"<w:trackRevisions w:val=\"false\"/>", false},
        {"<w:trackRevisions w:val=\"off\"/>", false},
        {"<w:trackRevisions w:val=\"0\"/>", false},
        {"<w:trackRevisionsX/>", false},
        {"<w:rsids><w:trackRevisions/></w:rsids>", false},  // not a direct child
    };
    for (const auto& c : cases) EXPECT_EQ(track_revisions_in(revision_w_settings(c.children)), c.on) << c.children;
    // Empty text is read as off, the same as settings without the element.
    EXPECT_FALSE(track_revisions_in(""));
    // A default namespace in place of the w: prefix must work as well, so matching cannot rest on
    // the literal text "w:trackRevisions".
    EXPECT_TRUE(track_revisions_in("<settings xmlns=\"" + revision_main_uri + "\"><trackRevisions/></settings>"));
}

TEST(TrackRevisions, EscapedAndExternalTargetsAreNeverWritten) {
    // None of these targets gives a part in the package, so each document starts out as having no
    // settings. The new part then goes beside the main part: for a/b/c.xml that is
    // a/b/settings.xml, and for main.xml it is settings.xml at the root.
    const struct {
        std::string main_part;
        std::string relationships;
        std::string new_part;
    } cases[] = {
        {"word/document.xml", relationship("rId1", "settings", "../../x"), "word/settings.xml"},
        {"word/document.xml", relationship("rId1", "settings", "..\\settings.xml"), "word/settings.xml"},
        {"word/document.xml",
         relationship("rId1", "settings", "https://example.com/settings.xml", " TargetMode=\"External\""),
         "word/settings.xml"},
        {"main.xml", relationship("rId2", "settings", "/../settings.xml"), "settings.xml"},
        {"a/b/c.xml", relationship("rId1", "settings", "file:///etc/passwd"), "a/b/settings.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relationships);
        Package package =
            package_with(c.main_part, {{relationships_part_name(c.main_part), rels_part(c.relationships)}});
        // An unusable target reads as defaults and is not an error, for tracking and hyphenation
        // alike.
        EXPECT_FALSE(track_revisions(package));
        EXPECT_EQ(hyphenation_settings(package), HyphenationSettings{});
        ASSERT_TRUE(set_track_revisions(package, true));
        EXPECT_TRUE(track_revisions(package));
        EXPECT_TRUE(package.has_part(c.new_part));
        const auto bytes = package.write_zip();
        ASSERT_TRUE(bytes);
        // Reopening the written bytes shows that the new part, its relationship and the archive
        // hold together, and makes the names checked below the ones really stored.
        const auto reopened = Package::from_bytes(*bytes);
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(track_revisions(*reopened));
        // No stored name may carry over a climbing step, a scheme such as "file:" or a leading
        // slash from the bad target.
        for (const std::string& name : reopened->names()) {
            EXPECT_EQ(name.find(".."), std::string::npos) << name;
            EXPECT_EQ(name.find(':'), std::string::npos) << name;
            EXPECT_FALSE(name.starts_with('/')) << name;
        }
    }
}

TEST(TrackRevisions, ReadsAndEditsAMainPartOutsideTheUsualFolder) {
    Package package = package_with(
        "content/main.xml", {{"content/_rels/main.xml.rels", rels_part(relationship("rId3", "settings", "opts.xml"))},
                             {"content/opts.xml", revision_w_settings("<w:trackRevisions w:val=\"0\"/><w:rsids/>")}});
    EXPECT_FALSE(track_revisions(package));
    // Switching off removes the element that reads as off; on writes the plain one.
    ASSERT_TRUE(set_track_revisions(package, false));
    EXPECT_EQ(part_text(package, "content/opts.xml"), revision_w_settings("<w:rsids/>"));
    ASSERT_TRUE(set_track_revisions(package, true));
    // The element goes before rsids and is not appended, since WordprocessingML fixes the order of
    // the children of settings.
    EXPECT_EQ(part_text(package, "content/opts.xml"), revision_w_settings("<w:trackRevisions/><w:rsids/>"));
    ASSERT_TRUE(set_track_revisions(package, false));
    EXPECT_EQ(part_text(package, "content/opts.xml"), revision_w_settings("<w:rsids/>"));
    // The count shows that the edits went into opts.xml and that no second settings part was added
    // beside it.
    EXPECT_EQ(package.names().size(), 5u);
}

TEST(TrackRevisions, ARootWithAnotherPrefixIsEditedNotReplaced) {
    // The zoom and rsids elements stand on either side of the place where trackRevisions belongs,
    // so the edit must find a position in the middle and write it with the s: prefix.
    const std::string before = "<?xml version=\"1.0\"?>\n<s:settings xmlns:s=\"" + revision_main_uri +
                               "\"><s:zoom s:percent=\"80\"/><s:rsids/></s:settings>";
    Package package = package_with_revision_settings(before);
    ASSERT_TRUE(set_track_revisions(package, true));
    EXPECT_EQ(part_text(package, "word/settings.xml"),
              "<?xml version=\"1.0\"?>\n<s:settings xmlns:s=\"" + revision_main_uri +
                  "\"><s:zoom s:percent=\"80\"/><s:trackRevisions/><s:rsids/></s:settings>");
    EXPECT_TRUE(track_revisions(package));
    ASSERT_TRUE(set_track_revisions(package, false));
    // Switching on and off again gives back the original text byte for byte, declaration included.
    EXPECT_EQ(part_text(package, "word/settings.xml"), before);

    // A root that is not settings is refused, not replaced, because the part may hold something
    // else.
    Package unknown = package_with_revision_settings("<cfg/>");
    EXPECT_FALSE(set_track_revisions(unknown, true));
    EXPECT_TRUE(unknown.overrides().empty());
}

TEST(SettingU32, DigitsWithAnOptionalPlusOnly) {
    // 4294967295 is the largest 32-bit value; one more gives no value and does not wrap to 0. A
    // minus sign, a space, a decimal point or a trailing letter spoils the whole value, so "3a" is
    // not read as 3, and a plus sign needs digits after it.
    const struct {
        std::string value;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {"360", 360u},      {"+360", 360u}, {"0", 0u},    {"4294967295", 4294967295u},
        {"4294967296", {}}, {"-360", {}},   {" 360", {}}, {"36.0", {}},
        {"", {}},           {"+", {}},      {"3a", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setting_u32("<w:hyphenationZone w:val=\"" + c.value + "\"/>"), c.expected) << c.value;
    // An element without the attribute has no number either, unlike the on/off elements, where a
    // bare element means on.
    EXPECT_EQ(setting_u32("<w:hyphenationZone/>"), std::nullopt);
}

TEST(Hyphenation, ReadsEachSwitch) {
    EXPECT_EQ(hyphenation_settings(package_with("word/document.xml", {})), HyphenationSettings{});
    const Package package = package_with_revision_settings(
        revision_w_settings("<w:autoHyphenation/><w:consecutiveHyphenLimit w:val=\"2\"/><w:hyphenationZone w:val=\"+360\"/>"
                   "<w:doNotHyphenateCaps w:val=\"1\"/>"));
    // The fields are the automatic switch, zone, limit of consecutive hyphens and whether capitals
    // are hyphenated. The last is the reverse of the XML: doNotHyphenateCaps set to 1 gives false.
    EXPECT_EQ(hyphenation_settings(package), (HyphenationSettings{true, 360u, 2u, false}));
}

TEST(Hyphenation, WritesOnlyWhatDiffers) {
    Package package = package_with("word/document.xml", {});
    // The requested values equal those already read, so no settings part is created just to hold
    // defaults.
    ASSERT_TRUE(set_hyphenation_settings(package, HyphenationSettings{}));
    EXPECT_TRUE(package.overrides().empty());

    ASSERT_TRUE(set_hyphenation_settings(package, {true, 425u, 3u, false}));
    // Children follow the order of the settings schema, with the limit before the zone, not the
    // order of the fields.
    EXPECT_EQ(part_text(package, "word/settings.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" +
                  revision_w_settings("<w:autoHyphenation/><w:consecutiveHyphenLimit w:val=\"3\"/>"
                             "<w:hyphenationZone w:val=\"425\"/><w:doNotHyphenateCaps/>"));
    EXPECT_EQ(hyphenation_settings(package), (HyphenationSettings{true, 425u, 3u, false}));

    // An absent zone, a limit of 0 and hyphenated capitals are each expressed by having no
    // element, so three elements are removed and only the switch remains.
    ASSERT_TRUE(set_hyphenation_settings(package, {true, std::nullopt, 0u, true}));
    EXPECT_EQ(part_text(package, "word/settings.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + revision_w_settings("<w:autoHyphenation/>"));
}

TEST(Hyphenation, AZoneThatDoesNotReadStaysWithoutAZone) {
    const std::string settings = revision_w_settings("<w:hyphenationZone w:val=\"36.0\"/>");
    Package package = package_with_revision_settings(settings);
    EXPECT_EQ(hyphenation_settings(package).zone, std::nullopt);
    // The zone "36.0" already reads as no zone, and no zone is requested, so that element counts
    // as unchanged and keeps its text. Only the switch is added, in front of it.
    ASSERT_TRUE(set_hyphenation_settings(package, {true, std::nullopt, 0u, true}));
    EXPECT_EQ(part_text(package, "word/settings.xml"),
              revision_w_settings("<w:autoHyphenation/><w:hyphenationZone w:val=\"36.0\"/>"));
    // Now 360 differs from the zone as read, so the unreadable value is replaced in place without
    // adding a second zone element.
    ASSERT_TRUE(set_hyphenation_settings(package, {true, 360u, 0u, true}));
    EXPECT_EQ(part_text(package, "word/settings.xml"),
              revision_w_settings("<w:autoHyphenation/><w:hyphenationZone w:val=\"360\"/>"));
}

}  // namespace
}  // namespace docx
