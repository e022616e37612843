// Named objects shared between processes: a block of shared memory and an
// auto-reset event, the stand-ins for the Windows page-file mapping and named
// event. The names are plain ("FMapdebuger1234"); the layer adds the leading
// "/" POSIX wants.
//
// POSIX names outlive the process that made them, Windows names do not. So
// the creating side (the owner) first removes a stale object of the same name,
// makes the new one readable and writable by its own user only (mode 0600),
// and removes the name again when it closes the object or exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qk::ipc {

class SharedMemory {
 public:
  SharedMemory() = default;
  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // Creates the named block of `size` zero bytes and maps it whole for reading
  // and writing. False when it cannot be created (the object then holds none).
  bool Create(const std::string& name, size_t size);
  // Opens a block another process created and maps `size` bytes of it. False
  // when there is no such block or it is smaller than `size`.
  bool Open(const std::string& name, size_t size);
  // Unmaps the block; the owner also removes the name.
  void Close();
  // Removes the name at once (the mapping stays usable until Close).
  void RemoveName();

  uint8_t* data() const { return static_cast<uint8_t*>(data_); }
  size_t size() const { return size_; }
  bool valid() const { return data_ != nullptr; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  void* data_ = nullptr;
  size_t size_ = 0;
  bool owner_ = false;
  bool named_ = false;
};

// An auto-reset event on a named counting semaphore: Set wakes one waiter, and
// several Sets before a wait count as one.
class NamedEvent {
 public:
  NamedEvent() = default;
  ~NamedEvent();
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;

  // Creates the event, not signalled. False when it cannot be created.
  bool Create(const std::string& name);
  // Opens an event another process created.
  bool Open(const std::string& name);
  void Close();
  void RemoveName();

  // Signals the event (does nothing when it already is signalled).
  bool Set();
  // Waits up to `ms` milliseconds (negative: without limit); true when the
  // event was signalled, which resets it.
  bool Wait(int ms);

  bool valid() const { return sem_ != nullptr; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  void* sem_ = nullptr;
  bool owner_ = false;
  bool named_ = false;
};

// Removes the debugger objects of this user ("FMapdebuger<pid>" and the events
// "LibEdebuger<pid>", "WinEdebuger<pid>") that an environment killed before it
// could close them left behind: those whose process no longer runs, or runs
// but started after the object was made (its id was given to a new process).
// Objects of live environments and of other users stay. Returns how many
// names it removed. Meant for the environment's start-up.
int RemoveStaleDebuggerObjects();

// The same for any names "<prefix><pid>" of shared memory and events.
int RemoveStaleObjects(const std::vector<std::string>& memoryPrefixes,
                       const std::vector<std::string>& eventPrefixes);

// The permission bits of the named object as the system shows them, or -1 when
// there is no such object. For tests and diagnostics.
int SharedMemoryMode(const std::string& name);
int NamedEventMode(const std::string& name);
// True when an object of that name exists.
bool SharedMemoryExists(const std::string& name);
bool NamedEventExists(const std::string& name);

}  // namespace qk::ipc
