// The library's outside world in one place, so tests can replace it: the
// clock, the system's random source, the list of network adapters and the
// network connections themselves.
// Production code calls the functions below; a test installs its own source
// with the setters and puts the real one back with ResetSeams().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qn {

// Milliseconds of a monotonic clock.
uint64_t NowMs();
// Sleeps the calling thread.
void SleepMs(uint32_t ms);
// Fills the buffer from the system's cryptographic random source.
void RandomBytes(uint8_t* buffer, size_t size);

// One network adapter as the system lists it.
struct Adapter {
  std::string name;             // interface name
  std::string description;      // what the system calls it
  std::vector<uint8_t> address; // its permanent hardware address; empty when unreadable
};
// The machine's adapters in the system's order (loopback left out).
std::vector<Adapter> ListAdapters();

// Makes a connection to address:port and returns the descriptor of a
// connected stream socket the library then owns, or -1 when there is none.
// Installed, it takes the place of every TCP connect (and of the look-up of
// the route server's name, which it receives as it stands), so a fuzz target
// can play every server inside the process.
using Connector = std::function<int(const std::string& address, uint16_t port)>;
// The installed connector; empty when the library uses the network.
Connector CurrentConnector();

void SetClock(std::function<uint64_t()> nowMs);
void SetSleeper(std::function<void(uint32_t)> sleepMs);
void SetRandomSource(std::function<void(uint8_t*, size_t)> fill);
void SetAdapterSource(std::function<std::vector<Adapter>()> list);
void SetConnector(Connector connect);
void ResetSeams();

// The real adapter list of this machine (the default source).
std::vector<Adapter> ReadSystemAdapters();

}  // namespace qn
