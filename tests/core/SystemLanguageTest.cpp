#include "screen/ui/SystemLanguage.h"

#include <gtest/gtest.h>

namespace telvane {
namespace {

TEST(SystemLanguageTest, AFirstRunSpeaksTheSystemsLanguageWhenItIsOneOfTheEight) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"es_ES", "Español"},
        {"es_MX", "Español"},
        {"ca_ES", "Català"},
        {"ca_ES@valencia", "Català"},
        {"ast_ES", "Asturianu"},
        {"en_US", "English"},
        {"en_GB.UTF-8", "English"},
        {"fr_CA", "Francais"},
        {"de_CH", "Deutsch"},
        {"de-AT", "Deutsch"},
        {"nl_BE", "Dutch"},
        {"it_IT", "Italiano"},
        {"EN_us", "English"},
        {"de", "Deutsch"},
        // Any other language, and no language at all, keep the design's Spanish.
        {"pt_BR", "Español"},
        {"gl_ES", "Español"},
        {"eu_ES", "Español"},
        {"C", "Español"},
        {"", "Español"},
        {"_ES", "Español"},
        {"a", "Español"},  // a prefix of "ast" is no Asturian
        {"english", "Español"},
        {"e", "Español"},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstRunLanguage(c.locale), c.language) << '"' << c.locale << '"';
}

}  // namespace
}  // namespace telvane
