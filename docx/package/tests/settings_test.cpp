/*
 * Exercises set_setting, setting_element and settings_text on packages built in memory. A test
 * usually stores chosen markup as word/settings.xml, changes one child by its w: name, then
 * compares the whole part text byte for byte, so any stray change outside that child fails.
 * Reading the child back must give the text that was set. An empty overrides() stands for "nothing
 * was written" and is checked after edits that change nothing and after refused ones.
 */
#include "docx/package/settings.hpp"

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::package_with;
using test::part_text;
using test::relationship;
using test::rels_part;

// The namespace decides what counts as a setting, not the prefix: tests below bind this URI to w,
// to ns0 and as the default namespace, while a settings root in urn:other is refused.
const std::string main_uri = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// A part that set_setting makes from nothing must begin with exactly this text, newline included,
// because its result is compared with w_settings.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// A package with word/settings.xml holding `settings`, related by rId1.
Package package_with_settings(const std::string& settings) {
    // The target settings.xml is relative to the folder of word/document.xml, so it leads to
    // word/settings.xml.
    return package_with("word/document.xml",
                        {{"word/_rels/document.xml.rels", rels_part(relationship("rId1", "settings", "settings.xml"))},
                         {"word/settings.xml", settings}});
}

std::string w_settings(const std::string& children) {
    return declaration + "<w:settings xmlns:w=\"" + main_uri + "\">" + children + "</w:settings>";
}

TEST(SetSetting, PutsTheChildAtItsPlaceInSchemaOrder) {
    // In turn: a new child goes between its neighbours, an existing zoom is replaced instead of
    // doubled, a late child lands after docId, and an unknown element stays put without hindering
    // the placing of trackRevisions before rsids.
    const struct {
        std::string before, name, child, after;
    } cases[] = {
        {"<w:view w:val=\"web\"/><w:proofState w:spelling=\"clean\"/>", "w:zoom", "<w:zoom w:percent=\"90\"/>",
         "<w:view w:val=\"web\"/><w:zoom w:percent=\"90\"/><w:proofState w:spelling=\"clean\"/>"},
        {"<w:zoom w:percent=\"50\"/><w:rsids/>", "w:zoom", "<w:zoom w:percent=\"90\"/>",
         "<w:zoom w:percent=\"90\"/><w:rsids/>"},
        {"<w:docId/>", "w:chartTrackingRefBased", "<w:chartTrackingRefBased/>", "<w:docId/><w:chartTrackingRefBased/>"},
        {"<w:unknown/><w:rsids/>", "w:trackRevisions", "<w:trackRevisions/>",
         "<w:unknown/><w:trackRevisions/><w:rsids/>"},
    };
    for (const auto& c : cases) {
        Package package = package_with_settings(w_settings(c.before));
        ASSERT_TRUE(set_setting(package, c.name, c.child));
        EXPECT_EQ(part_text(package, "word/settings.xml"), w_settings(c.after)) << c.before;
        EXPECT_EQ(setting_element(package, c.name), c.child);
    }
}

TEST(SetSetting, RemovesAChildAndStoresNothingWhenNothingChanges) {
    Package package = package_with_settings(w_settings("<w:zoom w:percent=\"90\"/><w:rsids/>"));
    ASSERT_TRUE(set_setting(package, "w:zoom", std::nullopt));
    EXPECT_EQ(part_text(package, "word/settings.xml"), w_settings("<w:rsids/>"));
    EXPECT_EQ(setting_element(package, "w:zoom"), std::nullopt);

    // Two edits without effect: removing a zoom that is absent, and setting rsids to the text it
    // already has.
    for (const auto& [name, child] :
         {std::pair<std::string, std::optional<std::string>>{"w:zoom", std::nullopt}, {"w:rsids", "<w:rsids/>"}}) {
        // A fresh package for each pass, since an override left by an earlier edit would hide the
        // answer.
        Package same = package_with_settings(w_settings("<w:rsids/>"));
        ASSERT_TRUE(set_setting(same, name, child));
        EXPECT_TRUE(same.overrides().empty()) << name;
    }
}

TEST(SetSetting, MakesTheSettingsPartOnlyForAChild) {
    // This package has neither a settings part nor a relationship to one.
    Package package = package_with("word/document.xml", {});
    ASSERT_TRUE(set_setting(package, "w:zoom", std::nullopt));
    EXPECT_TRUE(package.overrides().empty());

    ASSERT_TRUE(set_setting(package, "w:zoom", "<w:zoom w:percent=\"90\"/>"));
    EXPECT_EQ(part_text(package, "word/settings.xml"), w_settings("<w:zoom w:percent=\"90\"/>"));
    // settings_text is given no path, so this also shows that the new part can be found from the
    // package alone.
    EXPECT_EQ(settings_text(package), w_settings("<w:zoom w:percent=\"90\"/>"));
}

TEST(SetSetting, OpensAnEmptySettingsElement) {
    // The self-closing root has to be split into a start and an end tag around the child. Its
    // attributes stay as they were, and no XML declaration is added.
    Package package = package_with_settings("<w:settings xmlns:w=\"" + main_uri + "\" w:x=\"1\"/>");
    ASSERT_TRUE(set_setting(package, "w:zoom", "<w:zoom/>"));
    EXPECT_EQ(part_text(package, "word/settings.xml"),
              "<w:settings xmlns:w=\"" + main_uri + "\" w:x=\"1\"><w:zoom/></w:settings>");
}

TEST(SetSetting, EditsAPartWithAnotherPrefixInPlace) {
    // The child is passed in with the w prefix and must take on the names of the part. In the
    // first case both zoom and percent become ns0. In the second the element needs no prefix, but
    // an unprefixed attribute has no namespace, so percent takes q. The line break inside the root
    // tag must survive.
    const struct {
        std::string before, after;
    } cases[] = {
        {"<ns0:settings xmlns:ns0=\"" + main_uri + "\"><ns0:view ns0:val=\"web\"/><ns0:rsids/></ns0:settings>",
         "<ns0:settings xmlns:ns0=\"" + main_uri +
             "\"><ns0:view ns0:val=\"web\"/><ns0:zoom ns0:percent=\"90\"/><ns0:rsids/></ns0:settings>"},
        {"<settings xmlns=\"" + main_uri + "\"\n    xmlns:q=\"" + main_uri + "\"><rsids/></settings>",
         "<settings xmlns=\"" + main_uri + "\"\n    xmlns:q=\"" + main_uri +
             "\"><zoom q:percent=\"90\"/><rsids/></settings>"},
    };
    for (const auto& c : cases) {
        Package package = package_with_settings(c.before);
        ASSERT_TRUE(set_setting(package, "w:zoom", "<w:zoom w:percent=\"90\"/>")) << c.before;
        EXPECT_EQ(part_text(package, "word/settings.xml"), c.after);
        // Reading translates back to the w prefix, whatever the part uses.
        EXPECT_EQ(setting_element(package, "w:zoom"), "<w:zoom w:percent=\"90\"/>");
        ASSERT_TRUE(set_setting(package, "w:zoom", std::nullopt));
        EXPECT_EQ(part_text(package, "word/settings.xml"), c.before);
    }
}

TEST(SetSetting, LeavesAPartItCannotReadOrPlaceAlone) {
    // None of these gives a settings root that can be edited: the root has the wrong name or
    // namespace, the markup is broken, or there is no element at all. In the last case the root is
    // fine, but w:percent could not be written without a prefix.
    const std::string cases[] = {
        "\xFF\xFE<not utf-16",  // a byte-order mark without valid text
        "<w:document xmlns:w=\"" + main_uri + "\"/>",
        "<settings xmlns=\"urn:other\"/>",
        "<w:settings><w:zoom/>",  // cut off
        "   ",
        // The namespace is the default one and no prefix is left for an attribute.
        "<settings xmlns=\"" + main_uri + "\"/>",
    };
    for (const std::string& settings : cases) {
        Package package = package_with_settings(settings);
        const auto done = set_setting(package, "w:zoom", "<w:zoom w:percent=\"90\"/>");
        EXPECT_FALSE(done) << settings;
        EXPECT_TRUE(package.overrides().empty()) << settings;
    }
}

}  // namespace
}  // namespace docx
