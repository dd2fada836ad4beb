// torvic-cli's subcommands. Each command file registers itself with a static
// RegisterCommand; main() looks the first argument up here.
#pragma once

#include <string>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

struct Command {
    const char* Name;
    const char* Usage;  // one line, shown by "torvic-cli --help"
    int (*Run)(const Args& args);
};

const std::vector<Command>& Commands();

struct RegisterCommand {
    explicit RegisterCommand(const Command& command);
};

}  // namespace cli
