// Running the user's external tools (the filter program and the compile script): start a
// program from its path in a working folder and wait for it to end.
#pragma once

#include <string>

namespace platform {

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Starts `program` (a path, not a command line: no shell parses it) in `workingDir` with
    // the editor's environment and waits for it to end, however long that takes. The
    // editor's windows keep painting meanwhile but take no input. False with `reason` when
    // the program could not be started.
    virtual bool RunAndWait(const std::string& program, const std::string& workingDir,
                            std::string& reason) = 0;
};

}  // namespace platform
