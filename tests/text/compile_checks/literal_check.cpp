// Compiled by the test suite twice: as it stands it must compile; with
// ZK_REFUSED_LITERAL set, the literal holds a character that code page 852
// lacks (or broken UTF-8) and it must not.

#include "text/cp852_text.h"

using namespace zk::literals;

#if !defined(ZK_REFUSED_LITERAL)
constexpr auto kAccepted = "Főösszesítő ╔═╗ ×"_cp852;
#elif ZK_REFUSED_LITERAL == 1
constexpr auto kRefused = "5 €"_cp852;  // the euro sign
#elif ZK_REFUSED_LITERAL == 2
constexpr auto kRefused = "õ"_cp852;  // o with tilde: not Hungarian, not in the code page
#else
constexpr auto kRefused = "a\xC3"_cp852;  // a sequence cut short
#endif

int main() { return 0; }
