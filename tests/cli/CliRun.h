// Runs torvic-cli as a script would: its standard output, its standard error (through a file
// in the test's folder) and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace clitest {

struct CliRun {
    std::string Out, Err;
    int Status = -1;
};

// `arguments` go to the shell as they are: quote names in them.
inline CliRun RunCli(const std::string& arguments, const testsupport::TempDir& dir) {
    CliRun r;
    const std::string errFile = dir.Path("stderr.txt");
    const std::string command = std::string(TORVIC_CLI) + " " + arguments + " 2>'" + errFile + "'";
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.Out.append(buffer, n);
    const int status = ::pclose(p);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Err = testsupport::TempDir::Read(errFile);
    return r;
}

}  // namespace clitest
