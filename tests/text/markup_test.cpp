// Text made safe inside HTML and SVG.

#include <gtest/gtest.h>

#include <string>

#include "text/markup.h"

namespace zk {
namespace {

TEST(MarkupEscaped, TurnsTheFiveMarkupCharactersIntoReferencesAndKeepsTheRest) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"Alma", "Alma"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"K&K", "K&amp;K"},
        {"&amp;", "&amp;amp;"},  // an entity in the text is text
        {"\"Sas\" 'Ölyv'", "&quot;Sas&quot; &#39;Ölyv&#39;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"╔═╗ ☺ §", "╔═╗ ☺ §"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::markupEscaped(c.text), c.escaped) << c.text;
        std::string out = "x";
        utf8::appendMarkupEscaped(out, c.text);
        EXPECT_EQ(out, "x" + c.escaped) << c.text;
    }
}

}  // namespace
}  // namespace zk
