/*
 * Covers how a part's own prefixes for the main namespace are found and how markup is translated
 * to and from them. main_prefixes yields one prefix for elements and one for attributes;
 * fragment_in rewrites "w" markup with that pair, and fragment_from turns it back.
 */
#include "docx/xml/part_prefixes.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using std::optional;
using std::string;

const string main_uri = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

TEST(MainPrefixes, ComeFromTheRootsDeclarations) {
    // The two prefixes can differ because a default namespace does not apply to attributes. In the
    // third row elements need no prefix while attributes take "x"; in the fourth nothing is bound
    // for attributes, hence nullopt. A root that declares nothing but uses "w" still counts as
    // "w".
    const struct {
        string text;
        optional<MainPrefixes> expected;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<w:settings/>", MainPrefixes{"w", "w"}},
        {"<ns0:settings\n\txmlns:ns0 = '" + main_uri + "'></ns0:settings>", MainPrefixes{"ns0", "ns0"}},
        {"<settings xmlns=\"" + main_uri + "\" xmlns:x=\"" + main_uri + "\"/>", MainPrefixes{"", "x"}},
        {"<settings xmlns=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"/>", MainPrefixes{"", std::nullopt}},
        // Another namespace, another root, an unbound prefix, a root cut off.
        {"<settings xmlns=\"urn:other\"/>", std::nullopt},
        {"<w:comments/>", std::nullopt},
        {"<ns0:settings xmlns:ns1=\"" + main_uri + "\"/>", std::nullopt},
        {"<w:settings><w:zoom/>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto prefixes = main_prefixes(c.text, "settings");
        // Presence is compared first, so past the continue both optionals hold a value.
        ASSERT_EQ(prefixes.has_value(), c.expected.has_value()) << c.text;
        if (!prefixes) continue;
        EXPECT_EQ(prefixes->element, c.expected->element) << c.text;
        EXPECT_EQ(prefixes->attribute, c.expected->attribute) << c.text;
    }
}

TEST(MainPrefixes, FragmentsTranslateBothWays) {
    // Only names in markup may change: the "w:a" inside the comment has to survive, as do the r:
    // and m: names. A fragment may have several top-level elements.
    const string w_fragment = "<w:zoom w:percent=\"90\" r:id='x'><!-- w:a --><w:x/></w:zoom><m:mathPr/>";
    const struct {
        MainPrefixes prefixes;
        string in_part;
    } cases[] = {
        {{"ns0", "ns0"}, "<ns0:zoom ns0:percent=\"90\" r:id='x'><!-- w:a --><ns0:x/></ns0:zoom><m:mathPr/>"},
        {{"", "q"}, "<zoom q:percent=\"90\" r:id='x'><!-- w:a --><x/></zoom><m:mathPr/>"},
        {{"w", "w"}, w_fragment},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fragment_in(c.prefixes, w_fragment), c.in_part);
        // Names of other namespaces keep their prefixes on the way back, unprefixed
        // ones in a default namespace take "w".
        const string back = c.prefixes.element.empty()
                                ? "<w:zoom w:percent=\"90\" r:id='x'><!-- w:a --><w:x/></w:zoom><m:mathPr/>"
                                : w_fragment;
        EXPECT_EQ(fragment_from(c.prefixes, c.in_part), back);
        EXPECT_EQ(element_name_in(c.prefixes, "w:zoom"),
                  c.prefixes.element.empty() ? "zoom" : c.prefixes.element + ":zoom");
    }
    // Without an attribute prefix a qualified attribute cannot be written.
    EXPECT_EQ(fragment_in(MainPrefixes{"", std::nullopt}, "<w:a w:val=\"1\"/>"), std::nullopt);
    // With no qualified attribute to write, the missing prefix does not matter.
    EXPECT_EQ(fragment_in(MainPrefixes{"", std::nullopt}, "<w:a/>"), "<a/>");
}

TEST(MainPrefixes, TranslationSurvivesCutOffMarkup) {
    const MainPrefixes prefixes{"ns0", "ns0"};
    // These texts stop inside a name, a value, an end tag or a comment, or hold attributes without
    // a name or value. The translated form is not pinned; what counts is that a result exists and
    // that the way back restores the text exactly.
    for (const string text : {"<", "<w:", "<w:a w:b", "<w:a w:b=", "<w:a w:b=\"x", "</w:a", "<!-- w:a",
                              "<w:a =\"1\" w:c>", "<w:a b c='>'>"}) {
        const auto in = fragment_in(prefixes, text);
        ASSERT_TRUE(in) << text;
        EXPECT_EQ(fragment_from(prefixes, *in), text);
    }
}

}  // namespace
}  // namespace docx
