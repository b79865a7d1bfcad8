#pragma once
// The style sheet of the HTML page, written inline so that the page needs
// nothing from elsewhere.

#include <string_view>

namespace zk::report {

std::string_view htmlStyleSheet();

}  // namespace zk::report
