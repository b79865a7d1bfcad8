#pragma once
// A strict reader of the HTML the report writes, for the tests: the doctype,
// then one element tree where every element but the void ones is closed in
// order, every attribute value is in double quotes, text holds no raw "<"
// or ">", "&" only opens &lt; &gt; &amp; &quot; or &#39;, and every byte is
// well-formed UTF-8 without control characters besides the line feed.
// Anything else throws, so that a malformed page fails the test. The text of
// <style> is kept as it stands.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zk::test {

struct HtmlNode {
    bool isText = false;
    std::string text;  // a text node's characters, references resolved
    std::string name;  // an element's name, lower case
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<HtmlNode> children;

    std::optional<std::string> attribute(std::string_view attributeName) const;
    // The elements below this one (not itself) of that name, in document order.
    std::vector<const HtmlNode*> all(std::string_view elementName) const;
    // The element children of that name.
    std::vector<const HtmlNode*> childElements(std::string_view elementName) const;
    // Every text below, joined.
    std::string textContent() const;
};

// The <html> element of a whole document.
HtmlNode parseHtml(std::string_view document);

}  // namespace zk::test
