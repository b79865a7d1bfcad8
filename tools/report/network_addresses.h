#pragma once
// The machine's own addresses, for telling the phones in the room where the
// served pages are.

#include <string>
#include <vector>

namespace zk::report {

// The IPv4 addresses of the network interfaces that are up, loopback
// excluded, as dotted text, in the order the system lists them; empty when
// there is none or they cannot be listed.
std::vector<std::string> roomAddresses();

}  // namespace zk::report
