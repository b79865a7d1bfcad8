#include "support/html_reader.h"

#include <set>
#include <stdexcept>

#include "text/utf8.h"

namespace zk::test {
namespace {

const std::set<std::string, std::less<>> kVoidElements = {"meta", "br"};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    HtmlNode document() {
        checkCharacters();
        expect("<!DOCTYPE html>\n");
        HtmlNode root = element();
        skipLineFeeds();
        if (at_ != text_.size()) fail("text after </html>");
        if (root.name != "html") fail("the root element is not <html>");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("HTML: " + what + " at byte " + std::to_string(at_));
    }

    void checkCharacters() {
        for (std::size_t i = 0; i < text_.size();) {
            const utf8::DecodedCharacter c = utf8::decodeAt(text_, i);
            at_ = i;
            if (c.status != utf8::Decoded::Character) fail("malformed UTF-8");
            if ((c.character < 0x20 && c.character != '\n') || (c.character >= 0x7F && c.character <= 0x9F)) {
                fail("a control character");
            }
            i += c.length;
        }
        at_ = 0;
    }

    void expect(std::string_view what) {
        if (text_.compare(at_, what.size(), what) != 0) fail("expected " + std::string(what));
        at_ += what.size();
    }

    void skipLineFeeds() {
        while (at_ < text_.size() && text_[at_] == '\n') ++at_;
    }

    static bool nameChar(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-'; }

    // An attribute of an inline SVG picture may have capitals (viewBox).
    std::string name(bool attribute = false) {
        const std::size_t start = at_;
        while (at_ < text_.size() && (nameChar(text_[at_]) || (attribute && text_[at_] >= 'A' && text_[at_] <= 'Z'))) {
            ++at_;
        }
        if (at_ == start) fail("a name expected");
        return std::string(text_.substr(start, at_ - start));
    }

    // Characters up to the stop character, with their references resolved.
    std::string characters(char stop) {
        std::string out;
        while (at_ < text_.size() && text_[at_] != stop) {
            const char ch = text_[at_];
            if (ch == '<' || ch == '>' || (stop == '"' && ch == '\n')) fail(std::string("a raw '") + ch + "'");
            if (ch != '&') {
                out += ch;
                ++at_;
                continue;
            }
            static const std::pair<std::string_view, char> kReferences[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&#39;", '\''}};
            bool known = false;
            for (const auto& [reference, character] : kReferences) {
                if (text_.compare(at_, reference.size(), reference) == 0) {
                    out += character;
                    at_ += reference.size();
                    known = true;
                    break;
                }
            }
            if (!known) fail("an unknown character reference");
        }
        return out;
    }

    HtmlNode element() {
        expect("<");
        HtmlNode node;
        node.name = name();
        while (at_ < text_.size() && text_[at_] == ' ') {
            ++at_;
            std::string attributeName = name(true);
            expect("=\"");
            std::string value = characters('"');
            expect("\"");
            if (node.attribute(attributeName)) fail("attribute " + attributeName + " given twice");
            node.attributes.emplace_back(std::move(attributeName), std::move(value));
        }
        expect(">");
        if (kVoidElements.count(node.name) != 0) return node;

        const std::string end = "</" + node.name + ">";
        if (node.name == "style") {
            const std::size_t close = text_.find(end, at_);
            if (close == std::string_view::npos) fail("<style> not closed");
            HtmlNode text{true, std::string(text_.substr(at_, close - at_)), {}, {}, {}};
            if (text.text.find('<') != std::string::npos) fail("a '<' in the style sheet");
            node.children.push_back(std::move(text));
            at_ = close + end.size();
            return node;
        }
        while (true) {
            if (at_ >= text_.size()) fail("<" + node.name + "> not closed");
            if (text_.compare(at_, 2, "</") == 0) {
                expect(end);
                return node;
            }
            if (text_[at_] == '<') {
                node.children.push_back(element());
            } else {
                node.children.push_back(HtmlNode{true, characters('<'), {}, {}, {}});
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

void collect(const HtmlNode& node, std::string_view elementName, std::vector<const HtmlNode*>& found) {
    for (const HtmlNode& child : node.children) {
        if (child.isText) continue;
        if (child.name == elementName) found.push_back(&child);
        collect(child, elementName, found);
    }
}

}  // namespace

std::optional<std::string> HtmlNode::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return value;
    }
    return std::nullopt;
}

std::vector<const HtmlNode*> HtmlNode::all(std::string_view elementName) const {
    std::vector<const HtmlNode*> found;
    collect(*this, elementName, found);
    return found;
}

std::vector<const HtmlNode*> HtmlNode::childElements(std::string_view elementName) const {
    std::vector<const HtmlNode*> found;
    for (const HtmlNode& child : children) {
        if (!child.isText && child.name == elementName) found.push_back(&child);
    }
    return found;
}

std::string HtmlNode::textContent() const {
    if (isText) return text;
    std::string out;
    for (const HtmlNode& child : children) out += child.textContent();
    return out;
}

HtmlNode parseHtml(std::string_view document) { return Reader(document).document(); }

}  // namespace zk::test
