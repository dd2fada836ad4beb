// Running the user's external tools (the filter program and the compile script): start a
// program from its path in a working folder, wait for it to end, and stop it on request.
#pragma once

#include <string>

namespace platform {

// How a wait for a tool ended.
enum class RunEnd {
    Ended,       // the program ran and ended by itself
    NotStarted,  // the program could not be started
    Stopped,     // Stop() ended it
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Starts `program` (a path, not a command line: no shell parses it) in `workingDir` with
    // the editor's environment, as the leader of a process group of its own, and waits for it
    // to end, however long that takes. Events go on being handled meanwhile, so the windows
    // keep painting and a stop button can be pressed; the caller keeps every other control
    // from taking input. NotStarted comes with `reason`.
    virtual RunEnd RunAndWait(const std::string& program, const std::string& workingDir,
                              std::string& reason) = 0;
    // Ends the program being waited for together with every process it started: TERM to its
    // process group, then KILL to what is left of the group after a grace time. The wait then
    // returns Stopped. Nothing happens when no program runs.
    virtual void Stop() = 0;
};

}  // namespace platform
