#pragma once
// UTF-8 text made safe inside HTML and SVG, in element content and in quoted
// attribute values alike: & < > " and ' become character references, every
// other byte stays as it is.

#include <string>
#include <string_view>

namespace zk::utf8 {

void appendMarkupEscaped(std::string& out, std::string_view text);
std::string markupEscaped(std::string_view text);

}  // namespace zk::utf8
