// The strict reader of what comes from the broker: plain JSON within its bounds, nothing
// a lax parser would let through.
#include "screen/team/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace telvane {
namespace {

TEST(JsonReaderTest, ReadsEveryKindOfValue) {
    const auto document = ReadJson(R"( {"a":[1,-2.5e2,true,false,null],"b":{"c":"x\u00e9\ud83d\ude00\n"}} )");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->kind, JsonValue::Kind::Object);
    const JsonValue* a = document->Find("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 5u);
    EXPECT_EQ(a->items[0].number, 1);
    EXPECT_EQ(a->items[1].number, -250);
    EXPECT_TRUE(a->items[2].boolean);
    EXPECT_EQ(a->items[3].kind, JsonValue::Kind::Boolean);
    EXPECT_EQ(a->items[4].kind, JsonValue::Kind::Null);
    EXPECT_EQ(document->Find("b")->Find("c")->text, "x\xC3\xA9\xF0\x9F\x98\x80\n");
    EXPECT_EQ(document->Find("missing"), nullptr);
}

struct Refused {
    const char* why;
    std::string text;
};

TEST(JsonReaderTest, RefusesWhatThePlainGrammarDoesNotAllow) {
    const Refused cases[] = {
        {"empty", ""},
        {"trailing comma in an array", "[1,]"},
        {"trailing comma in an object", R"({"a":1,})"},
        {"comment", "[1 /* x */]"},
        {"leading zero", "[01]"},
        {"bare point", "[1.]"},
        {"plus sign", "[+1]"},
        {"infinity", "[1e999]"},
        {"NaN word", "[NaN]"},
        {"single quotes", "['a']"},
        {"unquoted key", "{a:1}"},
        {"repeated key", R"({"a":1,"a":2})"},
        {"control character in a string", "[\"a\tb\"]"},
        {"unknown escape", R"(["\x41"])"},
        {"lone low surrogate", R"(["\udc00"])"},
        {"high surrogate without its pair", R"(["\ud83d"])"},
        {"invalid UTF-8", "[\"\xC3\x28\"]"},
        {"overlong UTF-8", "[\"\xC0\xAF\"]"},
        {"unterminated string", "[\"abc"},
        {"two documents", "[1] [2]"},
        {"text after the document", "{} x"},
        {"truncated word", "[tru]"},
        {"too deep", "[[[[[[[1]]]]]]]"},
    };
    for (const Refused& c : cases) EXPECT_FALSE(ReadJson(c.text)) << c.why;
}

TEST(JsonReaderTest, KeepsItsBounds) {
    EXPECT_TRUE(ReadJson("[[[[[[1]]]]]]")) << "six levels are allowed";
    const std::string padded = "[" + std::string(16 * 1024 - 2, ' ') + "]";
    EXPECT_TRUE(ReadJson(padded));
    EXPECT_FALSE(ReadJson(padded + " ")) << "one byte over the size bound";

    std::string many = "[";
    for (int i = 0; i < 1023; ++i) many += i ? ",0" : "0";
    many += "]";
    EXPECT_TRUE(ReadJson(many)) << "1023 numbers and their array make 1024 values";
    EXPECT_FALSE(ReadJson(many.substr(0, many.size() - 1) + ",0]"));
}

}  // namespace
}  // namespace telvane
