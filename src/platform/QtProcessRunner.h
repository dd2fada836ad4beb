// The process runner on QProcess: a file without the executable bit runs with /bin/sh, and
// each tool leads a process group of its own so that a stop reaches everything it started.
#pragma once

#include "platform/ProcessRunner.h"

namespace platform {

// How long a stopped tool's processes get after TERM before KILL.
inline constexpr int kStopGraceMilliseconds = 2000;

class QtProcessRunner : public ProcessRunner {
public:
    RunEnd RunAndWait(const std::string& program, const std::string& workingDir,
                      std::string& reason) override;
    void Stop() override;

private:
    struct Waiting;
    Waiting* waiting_ = nullptr;  // the run being waited for, while there is one
};

}  // namespace platform
