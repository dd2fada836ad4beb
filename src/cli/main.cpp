// torvic-cli's entry point: the table of subcommands, --help, and running the command
// named by the first argument.
#include <cstdio>
#include <cstring>

#include "app/ResourceFiles.h"
#include "cli/CommandTable.h"

namespace cli {

namespace {
// A function-local static is built on its first call, so a RegisterCommand constructed during
// another file's static initialization still finds the table ready, whatever order those
// initializers run in.
std::vector<Command>& Table() {
    static std::vector<Command> table;
    return table;
}
}  // namespace

const std::vector<Command>& Commands() { return Table(); }

// Each registration appends, so commands are listed in registration order, and if two share a name
// main runs the first one registered.
RegisterCommand::RegisterCommand(const Command& command) { Table().push_back(command); }

}  // namespace cli

namespace {
void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: torvic-cli COMMAND [OPTIONS] FILE\n       torvic-cli --help | "
                 "--version\n\ncommands:\n");
    // The command lines of the usage come from each registered command's Usage string, in table
    // order.
    for (const cli::Command& c : cli::Commands()) std::fprintf(out, "  %s\n", c.Usage);
    std::fprintf(
        out,
        "\nFILE is read as the editor opens it (Shift-JIS). Exit status: 0 done; 1 a file\n"
        "could not be read, had more than 9999 lines or 9998000 bytes (the output covers\n"
        "what was read), or the output could not be written; 2 a wrong command or option.\n"
        "check exits with 1 when it finds something in a file, 2 when a file cannot be read.\n"
        "\nkeys: KEYS are tokens separated by blanks: a key name as xdotool names it (Return,\n"
        "BackSpace, Delete, Tab, Escape, space, Home, End, Prior, Next, Left, Up, Right, Down,\n"
        "Insert, F1..F24, a letter or digit) with ctrl, shift, alt, super joined by \"+\"\n"
        "(ctrl+End, shift+Down), or UTF-8 text in double quotes, typed key by key (\\\" and \\\\\n"
        "inside stand for \" and \\). The editor's 200 ms pause passes between tokens. ctrl+z\n"
        "undoes; ctrl+x/c/v use the run's own clipboard; ctrl+s writes nothing. The output is\n"
        "the bytes a save would write (FILE is left as it is), or with --rows N (1..25) the\n"
        "pane's first N rows as painted, in Shift-JIS. keys exits with 1 when typed text has\n"
        "no Shift-JIS form or the editor refused a key with an error (Return in a full\n"
        "document), 2 for an unknown key or one that needs the editor's window.\n"
        "More in `man torvic-cli`.\n");
}
}  // namespace

int main(int argc, char** argv) {
    // With no command at all, the usage is an error: it goes to stderr with status 2. Help that is
    // asked for goes to stdout with status 0.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0) {
        std::printf("torvic-cli (%s) %s\n", torvic::ProgramName(), torvic::ProgramVersion());
        return 0;
    }
    // Any other argument starting with '-' is refused before the command search, so "-x" ends with
    // status 2 rather than being looked up as a command name.
    if (argv[1][0] == '-') {
        std::fprintf(stderr, "torvic-cli: unknown option \"%s\"\nTry \"torvic-cli --help\".\n",
                     argv[1]);
        return 2;
    }
    for (const cli::Command& c : cli::Commands()) {
        // The command sees only the arguments after its name, argv+2 up to argv+argc: "torvic-cli
        // check a.c" hands it just "a.c". Its return value becomes the exit status.
        if (std::strcmp(argv[1], c.Name) == 0) return c.Run(cli::Args(argv + 2, argv + argc));
    }
    // An unmatched name prints the message and then the full usage, both on stderr, with status 2.
    std::fprintf(stderr, "torvic-cli: unknown command \"%s\"\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
