#pragma once
// The commands of the command line, beside the screens: their names, what
// each takes, and the check of what was given.
#include <span>
#include <string>

namespace CLI {
class App;
}

namespace zolk {

struct CommandRequest;

// What a command takes beyond the options every run takes.
enum CommandSwitch : unsigned {
    takesJson = 1u << 0,     // --json
    takesYes = 1u << 1,      // --yes
    takesInstall = 1u << 2,  // --host-dir, --no-add, --force
};

struct CommandShape {
    const char* name;     // "players show"
    const char* words;    // how the words read in the usage: "NAME KEY=VALUE..."
    int minWords;
    int maxWords;         // -1: no limit
    unsigned switches;
    const char* summary;  // one line of the usage text
};

// Every command, in the order the usage text lists them.
std::span<const CommandShape> commandShapes();
// The shape of a command by its name; null for none.
const CommandShape* shapeOf(const std::string& name);

// Adds the commands to the parser; the chosen one fills request once parsed.
void addCommands(CLI::App& app, CommandRequest& request);
// The command that the parse chose ("" for none; kSeveralCommands when it
// was given more than one), and why what it was given
// is refused; empty when it is not.
inline constexpr const char* kSeveralCommands = "(several)";
std::string chosenCommand(const CLI::App& app);
std::string refusalOfWords(const CommandRequest& request);

}  // namespace zolk
