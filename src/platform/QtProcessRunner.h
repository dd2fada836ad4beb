// The process runner on QProcess: a file without the executable bit runs with /bin/sh.
#pragma once

#include "platform/ProcessRunner.h"

namespace platform {

class QtProcessRunner : public ProcessRunner {
public:
    bool RunAndWait(const std::string& program, const std::string& workingDir,
                    std::string& reason) override;
};

}  // namespace platform
