// The stub's side of the environment's debugger: the run time's debug hooks,
// speaking to the environment whose process id the command line names.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

#include "qlib/runtime.h"

namespace qk::stub {

// The process id in a command-line argument "debuger<pid>" (decimal digits
// only, a positive value that fits a process id); 0 for any other argument.
pid_t DebuggerArgument(const char* arg);

// Connects to the debugger objects of the environment with process id
// `idePid`: the hooks then fill the shared block at each stop, signal the
// environment, wait for its command and send prints over its print channel.
// Null (and `error` says why) when the objects cannot be reached.
std::unique_ptr<qlib::DebugHooks> ConnectDebugger(pid_t idePid, std::string& error);

}  // namespace qk::stub
