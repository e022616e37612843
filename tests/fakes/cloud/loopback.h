// Plain blocking socket helpers on 127.0.0.1, shared by the fake service,
// the tests and the benchmark.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace fakecloud {

// A listening socket on 127.0.0.1 (port 0: an ephemeral one); -1 on failure.
int ListenOn(uint16_t port);
// The local port of a socket.
uint16_t PortOf(int fd);
// A connected socket to 127.0.0.1:port with TCP_NODELAY; -1 on failure.
int ConnectTo(uint16_t port);
// Waits until fd is readable, in short slices so that `stop` is noticed:
// 1 readable, 0 after timeoutMs (never when negative), -1 failed or stopped.
int WaitReadable(int fd, const std::atomic<bool>& stop, int timeoutMs);
// Sends exactly n bytes; false when the socket fails or closes.
bool WriteAll(int fd, const uint8_t* p, size_t n);
// Receives exactly n bytes; false when the socket fails or closes, or (with
// a stop flag) when it is set or a wait passes timeoutMs.
bool ReadAll(int fd, uint8_t* p, size_t n, const std::atomic<bool>* stop = nullptr, int timeoutMs = -1);

}  // namespace fakecloud
