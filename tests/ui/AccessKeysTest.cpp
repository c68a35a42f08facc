// Access keys of one menu's captions: which letter each caption takes, and that the
// captions still read as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/ui/AccessKeys.h"

namespace telvane {
namespace {

TEST(AccessKeysTest, EachCaptionTakesTheFirstFreeLetter) {
    struct Case {
        const char* what;
        std::vector<std::string> captions;
        std::vector<std::string> expected;
    };
    // Captions choose in order, each trying the first letters of its words before the letters
    // inside. In the digits case "150 ms" finds 1 taken and gets m; "500 ms" finds 5 and m taken
    // and gets its first 0; "1000 ms" is left with s. Reordering captions therefore changes the
    // expected keys.
    const Case cases[] = {
        {"first letters, then a later word's first letter",
         {"Archivo", "Opciones", "Tiempo Refresco", "Conexión", "Acerca de"},
         {"&Archivo", "&Opciones", "&Tiempo Refresco", "&Conexión", "Acerca &de"}},
        {"case does not count", {"abc", "Abd", "BAD"}, {"&abc", "A&bd", "BA&D"}},
        {"a capital beyond ASCII",
         {"Datei", "Optionen", "Über", "über"},
         {"&Datei", "&Optionen", "&Über", "ü&ber"}},
        {"accented capital and small letters are one key", {"École", "état"}, {"&École", "é&tat"}},
        {"digits count", {"10 ms", "50 ms", "150 ms", "500 ms", "1000 ms"},
         {"&10 ms", "&50 ms", "150 &ms", "5&00 ms", "1000 m&s"}},
        {"a literal ampersand is doubled", {"A&B", "&x"}, {"&A&&B", "&&&x"}},
        {"no letter left: no key", {"ab", "ba", "a"}, {"&ab", "&ba", "a"}},
        {"letters beyond Latin-1 are never keys", {"Ωmega", "ΣΩ"}, {"Ω&mega", "ΣΩ"}},
        {"punctuation and blanks are never keys", {"... - ..."}, {"... - ..."}},
        {"a trailing blank stays", {"Métrique "}, {"&Métrique "}},
        {"no captions", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithAccessKeys(c.captions), c.expected);
    }
}

TEST(AccessKeysTest, MalformedTextPassesThroughUnmarkedWhereItIsBroken) {
    // 0xC3 opens a two-byte UTF-8 character, but x cannot continue it; 0xE2 0x82 are the first two
    // bytes of a three-byte one. The broken bytes must come back unchanged and take no key, while
    // the intact x after them still can.
    const std::vector<std::string> captions{std::string("\xC3", 1) + "x", "\xE2\x82"};
    EXPECT_EQ(WithAccessKeys(captions), (std::vector<std::string>{std::string("\xC3", 1) + "&x", "\xE2\x82"}));
}

}  // namespace
}  // namespace telvane
