// The adapter list of a Linux machine: every interface with an Ethernet-style
// hardware address, loopback left out, in the kernel's interface order. The
// address is the permanent one (ethtool's permanent-address query) where the
// driver reports it, else the current one.
#include <ifaddrs.h>
#include <linux/ethtool.h>
#include <linux/if_packet.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "core/seams.h"

namespace qn {
namespace {

constexpr size_t kMacBytes = 6;

std::vector<uint8_t> PermanentAddress(int sock, const char* name) {
  // ethtool_perm_addr ends in a flexible array: room for 32 address bytes.
  alignas(ethtool_perm_addr) uint8_t storage[sizeof(ethtool_perm_addr) + 32] = {};
  auto* request = reinterpret_cast<ethtool_perm_addr*>(storage);
  request->cmd = ETHTOOL_GPERMADDR;
  request->size = 32;
  ifreq ifr{};
  std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
  ifr.ifr_data = reinterpret_cast<char*>(request);
  if (ioctl(sock, SIOCETHTOOL, &ifr) != 0 || request->size != kMacBytes) return {};
  const uint8_t* bytes = storage + sizeof(ethtool_perm_addr);
  std::vector<uint8_t> mac(bytes, bytes + kMacBytes);
  if (std::all_of(mac.begin(), mac.end(), [](uint8_t b) { return b == 0; })) return {};
  return mac;
}

}  // namespace

std::vector<Adapter> ReadSystemAdapters() {
  std::vector<Adapter> adapters;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return adapters;
  const int sock = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  for (ifaddrs* it = list; it; it = it->ifa_next) {
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET) continue;
    if (it->ifa_flags & IFF_LOOPBACK) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
    if (ll->sll_hatype != ARPHRD_ETHER || ll->sll_halen != kMacBytes) continue;
    Adapter adapter;
    adapter.name = it->ifa_name;
    adapter.description = it->ifa_name;
    if (sock >= 0) adapter.address = PermanentAddress(sock, it->ifa_name);
    if (adapter.address.empty()) adapter.address.assign(ll->sll_addr, ll->sll_addr + kMacBytes);
    adapters.push_back(std::move(adapter));
  }
  if (sock >= 0) close(sock);
  freeifaddrs(list);
  return adapters;
}

}  // namespace qn
