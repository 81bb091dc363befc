/*
 * Checks how ensure_namespaces completes a root's start tag and how declared_namespaces and
 * ignorable_prefixes read one. Missing declarations are added at the end of the tag, followed by
 * the mc binding and mc:Ignorable when prefixes are to be ignorable, and bindings already there
 * stay as written.
 */
#include "docx/xml/root_namespaces.hpp"

#include "docx/xml/well_formed.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

constexpr std::string_view w_uri = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// The search resumes one character after each hit, so overlapping hits count as well: "aa" occurs
// twice in "aaa".
std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(EnsureNamespaces, AddsW14ThenMcThenIgnorable) {
    const std::string text = "<w:document xmlns:w=\"" + std::string(w_uri) + "\" ><w:body/></w:document>";
    const std::array<NamespaceBinding, 1> w14{{{"w14", wordml_2010_namespace}}};
    const std::array<std::string_view, 1> ignorable{"w14"};
    // The bindings name only w14; mc is declared as well because the mc:Ignorable attribute needs
    // its prefix bound. The blank before ">" is dropped.
    EXPECT_EQ(ensure_namespaces(text, "w:document", w14, ignorable),
              "<w:document xmlns:w=\"" + std::string(w_uri) + "\" xmlns:w14=\"" + std::string(wordml_2010_namespace) +
                  "\" xmlns:mc=\"" + std::string(markup_compatibility_namespace) +
                  "\" mc:Ignorable=\"w14\"><w:body/></w:document>");
}

TEST(EnsureNamespaces, NeverDeclaresAPrefixTwiceWhateverTheLayout) {
    // Every root already binds w14 and mc; only w15 is new.
    const std::string w14 = std::string(wordml_2010_namespace);
    const std::string mc = std::string(markup_compatibility_namespace);
    const std::string w = std::string(w_uri);
    // A new mc:Ignorable lists the words in the order given, "w15 w14". An existing one keeps its
    // words in front, gains only the missing ones and has its blanks tidied, so " w14  wp14 "
    // becomes "w14 wp14 w15"; its quote character stays too.
    const struct {
        std::string root;
        std::string ignorable_after;
    } cases[] = {
        {"<w:document xmlns:w=\"" + w + "\"\n  xmlns:w14=\"" + w14 + "\"\n  xmlns:mc=\"" + mc + "\">",
         "mc:Ignorable=\"w15 w14\""},
        {"<w:document\txmlns:w=\"" + w + "\"\txmlns:w14=\"" + w14 + "\"\txmlns:mc=\"" + mc + "\"\t>",
         "mc:Ignorable=\"w15 w14\""},
        {"<w:document xmlns:w='" + w + "' xmlns:w14='" + w14 + "' xmlns:mc = '" + mc + "'>",
         "mc:Ignorable=\"w15 w14\""},
        {"<w:document xmlns:w=\"" + w + "\" xmlns:w14=\"" + w14 + "\" xmlns:mc=\"" + mc +
             "\" mc:Ignorable=\" w14  wp14 \" xmlns:wp14=\"urn:x\">",
         "mc:Ignorable=\"w14 wp14 w15\""},
        {"<w:document xmlns:w=\"" + w + "\"\r\n xmlns:w14=\"" + w14 + "\" xmlns:mc=\"" + mc +
             "\"\n mc:Ignorable='w14'>",
         "mc:Ignorable='w14 w15'"},
    };
    const std::array<NamespaceBinding, 2> bindings{{{"w14", wordml_2010_namespace}, {"w15", wordml_2012_namespace}}};
    const std::array<std::string_view, 2> ignorable{"w15", "w14"};
    for (const auto& c : cases) {
        const std::string text = c.root + "<w:body><w:p/></w:body></w:document>";
        const std::string out = ensure_namespaces(text, "w:document", bindings, ignorable);
        SCOPED_TRACE(out);
        // XML forbids repeating an attribute in a tag, so a second declaration of a prefix would
        // make the part unreadable. Counting catches that for each name, including layouts with
        // tabs, line breaks or blanks around "=".
        EXPECT_EQ(count(out, "xmlns:w14"), 1U);
        EXPECT_EQ(count(out, "xmlns:mc"), 1U);
        EXPECT_EQ(count(out, "xmlns:w15"), 1U);
        EXPECT_EQ(count(out, "mc:Ignorable"), 1U);
        EXPECT_NE(out.find(c.ignorable_after), std::string::npos);
        EXPECT_TRUE(out.ends_with("><w:body><w:p/></w:body></w:document>"));
        EXPECT_EQ(well_formed_root_name(out), "w:document");
    }
}

TEST(EnsureNamespaces, DefaultNamespaceAndSelfClosingRoot) {
    // An empty prefix stands for the default namespace. The root already declares it in single
    // quotes, so only vt is added, and the tag stays self-closing.
    const std::array<NamespaceBinding, 2> bindings{{{"", "urn:a"}, {"vt", "urn:vt"}}};
    EXPECT_EQ(ensure_namespaces("<?xml version=\"1.0\"?>\n<Properties xmlns='urn:a' />", "Properties", bindings, {}),
              "<?xml version=\"1.0\"?>\n<Properties xmlns='urn:a' xmlns:vt=\"urn:vt\"/>");
}

TEST(EnsureNamespaces, LeavesTextWithoutRootOrEndAlone) {
    const std::array<NamespaceBinding, 1> bindings{{{"v", vml_namespace}}};
    // The first text has another root, the second never ends its tag, and in the third the quote
    // is never closed, so its ">" still belongs to the value.
    for (const std::string_view text : {"<w:ftr/>", "<w:hdr xmlns:w=\"a\"", "<w:hdr a=\"x>"}) {
        EXPECT_EQ(ensure_namespaces(text, "w:hdr", bindings, {}), text);
    }
    // Everything declared, nothing ignorable: only the blank before ">" goes.
    EXPECT_EQ(ensure_namespaces("<w:hdr xmlns:v=\"x\"  ><w:p/></w:hdr>", "w:hdr", bindings, {}),
              "<w:hdr xmlns:v=\"x\"><w:p/></w:hdr>");
}

TEST(EnsureNamespaces, GreaterThanInsideAValueDoesNotEndTheTag) {
    // A search for the first ">" would stop after a="1 and put the declaration inside the value.
    const std::array<NamespaceBinding, 1> bindings{{{"o", office_namespace}}};
    EXPECT_EQ(ensure_namespaces("<r a=\"1>2\"><c/></r>", "r", bindings, {}),
              "<r a=\"1>2\" xmlns:o=\"" + std::string(office_namespace) + "\"><c/></r>");
}

TEST(DeclaredNamespaces, ReadsPrefixedDeclarationsAndIgnorableWords) {
    const std::string text = "<?xml version=\"1.0\"?><w:document xmlns=\"d\" xmlns:w='" + std::string(w_uri) +
                             "'\n xmlns:a=\"x&amp;y\" mc:Ignorable=\" w14  w15\"><w:body/></w:document>";
    // The default namespace is left out, the others come in document order, and values are
    // unescaped: "x&amp;y" is returned as "x&y".
    EXPECT_EQ(declared_namespaces(text, "w:document"),
              (std::vector<DeclaredNamespace>{{"w", std::string(w_uri)}, {"a", "x&y"}}));
    EXPECT_EQ(ignorable_prefixes(text, "w:document"), (std::vector<std::string>{"w14", "w15"}));
    // A root tag that is cut off, or a root of another name, gives an empty list.
    EXPECT_TRUE(declared_namespaces("<w:document xmlns:w=\"u\"", "w:document").empty());
    EXPECT_TRUE(ignorable_prefixes(text, "w:body").empty());
}

}  // namespace
}  // namespace docx
