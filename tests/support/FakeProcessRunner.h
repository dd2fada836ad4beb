// A process runner for tests: records each program and folder, runs a callback in place of
// the program, fails the programs it is told to fail, and reports a stop asked for during
// the callback.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ProcessRunner.h"

namespace testsupport {

class FakeProcessRunner : public platform::ProcessRunner {
public:
    struct Run {
        std::string Program;
        std::string WorkingDir;
    };
    platform::RunEnd RunAndWait(const std::string& program, const std::string& workingDir,
                                std::string& reason) override {
        Runs.push_back({program, workingDir});
        if (const auto it = Failures.find(program); it != Failures.end()) {
            reason = it->second;
            return platform::RunEnd::NotStarted;
        }
        running_ = true;
        stopped_ = false;
        if (OnRun) OnRun(program, workingDir);
        running_ = false;
        return stopped_ ? platform::RunEnd::Stopped : platform::RunEnd::Ended;
    }
    void Stop() override {
        if (running_) stopped_ = true;
    }

    std::vector<Run> Runs;
    std::map<std::string, std::string> Failures;  // program -> reason it cannot start
    std::function<void(const std::string&, const std::string&)> OnRun;

private:
    bool running_ = false;
    bool stopped_ = false;
};

}  // namespace testsupport
