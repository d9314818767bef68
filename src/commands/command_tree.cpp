/*
 * Holds the command table and builds from it a CLI11 tree of groups and commands, whose options
 * all write into one CommandRequest. After the parse, chosenCommand walks the chosen subcommands
 * to get the name, and refusalOfWords checks the number of words and install's --host-dir against
 * the same table. The usage text lists the table in its order.
 */
#include "commands/command_tree.h"

#include <CLI/CLI.hpp>

#include "commands/command_request.h"

namespace zolk {

namespace {

// "config set" takes one word or more (-1 means no limit), and "fourth add" exactly two. The
// switch bits decide which flags each command gets.
constexpr CommandShape kShapes[] = {
    {"install", "--host-dir DOSPATH [--no-add] [--force]", 0, 0, takesInstall,
     "write ZOLKVALS.CFG and add the module to the host's 3RDPARTY.DAT"},
    {"config show", "[--json]", 0, 0, takesJson, "the configuration, as the configuration screen shows it"},
    {"config set", "KEY=VALUE...", 1, -1, 0, "change fields of the configuration"},
    {"uninstall", "[--yes]", 0, 0, takesYes, "take the module's entry out of the host's 3RDPARTY.DAT"},
    {"reinstall", "", 0, 0, 0, "put the module's entry on top of the host's 3RDPARTY.DAT again"},
    {"fourth list", "[--json]", 0, 0, takesJson, "the entries of 4THPARTY.DAT, numbered as the editor numbers them"},
    {"fourth add", "PATH NAME", 2, 2, 0, "put an entry on top of 4THPARTY.DAT"},
    {"fourth remove", "N [--yes]", 1, 1, takesYes, "take entry N, and every entry of its path, out of 4THPARTY.DAT"},
    {"players list", "[--json]", 0, 0, takesJson, "the module's players, with the host's nicknames"},
    {"players show", "NAME [--json]", 1, 1, takesJson, "one player's fields"},
    {"players delete", "NAME [--yes]", 1, 1, takesYes, "take every record of the player out of ZOLKPPL.DAT"},
    {"check", "", 0, 0, 0, "check the board, as --check does"},
};

// The words of a name: "players show" gives the group and the command.
std::pair<std::string, std::string> splitName(const std::string& name) {
    const std::size_t space = name.find(' ');
    // A one-word name such as "check" or "install" gives an empty second part and is added at the
    // top level only.
    if (space == std::string::npos) return {name, ""};
    return {name.substr(0, space), name.substr(space + 1)};
}

// Every level of the tree takes the options of the whole run (-C, --drive,
// ...) after its name too, and leaves what it does not know to the check of
// the words.
CLI::App* level(CLI::App& parent, const std::string& name) {
    // get_subcommand throws when there is no such subcommand, so a group shared by several shapes,
    // such as "players", is made once and then reused.
    if (CLI::App* there = [&]() -> CLI::App* {
            try {
                return parent.get_subcommand(name);
            } catch (const CLI::OptionNotFound&) {
                return nullptr;
            }
        }())
        return there;
    CLI::App* made = parent.add_subcommand(name);
    // fallthrough passes options this level does not know to its parent, so -C or --drive work
    // after the command name. allow_extras keeps stray words for remaining(), and the help flag is
    // removed.
    made->fallthrough();
    made->allow_extras();
    made->set_help_flag();
    return made;
}

}  // namespace

std::span<const CommandShape> commandShapes() { return kShapes; }

const CommandShape* shapeOf(const std::string& name) {
    for (const CommandShape& shape : kShapes)
        if (name == shape.name) return &shape;
    return nullptr;
}

void addCommands(CLI::App& app, CommandRequest& request) {
    for (const CommandShape& shape : kShapes) {
        const auto [group, command] = splitName(shape.name);
        CLI::App* at = level(app, group);
        if (!command.empty()) at = level(*at, command);
        // Every command with words writes into the same request.words; a command whose maxWords is
        // 0 gets no positional, so a stray word becomes an extra and is refused as unknown.
        if (shape.maxWords != 0) at->add_option("words", request.words);
        if (shape.switches & takesJson) at->add_flag("--json", request.json);
        if (shape.switches & takesYes) at->add_flag("-y,--yes", request.yes);
        if (shape.switches & takesInstall) {
            at->add_option("--host-dir", request.hostDir)->allow_extra_args(false);
            at->add_flag("--no-add", request.noAdd);
            at->add_flag("--force", request.force);
        }
    }
}

std::string chosenCommand(const CLI::App& app) {
    std::string name;
    for (const CLI::App* at = &app;;) {
        const std::vector<CLI::App*> chosen = at->get_subcommands();
        if (chosen.empty()) return name;
        // A name given again, or a second command, reaches the parser
        // through the first one's fallthrough.
        if (chosen.size() > 1 || chosen.front()->count() > 1) return kSeveralCommands;
        const CLI::App* next = chosen.front();
        // The name is built level by level: "players", then "players show".
        name += (name.empty() ? "" : " ") + next->get_name();
        at = next;
    }
}

std::string refusalOfWords(const CommandRequest& request) {
    const CommandShape* shape = shapeOf(request.name);
    if (!shape) {
        // A group alone: say what it holds.
        std::string commands;
        for (const CommandShape& each : kShapes)
            if (splitName(each.name).first == request.name) commands += (commands.empty() ? "" : ", ") + splitName(each.name).second;
        return request.name + " needs one of: " + commands;
    }
    const int given = static_cast<int>(request.words.size());
    // "fourth add x" gives one word where two are needed and is refused with "fourth add takes
    // PATH NAME"; a shape with empty words reads "takes no arguments".
    if (given < shape->minWords || (shape->maxWords >= 0 && given > shape->maxWords))
        return std::string(shape->name) + " takes " + (shape->words[0] ? shape->words : "no arguments");
    // --host-dir is required even though it is an option and not a word.
    if ((shape->switches & takesInstall) && request.hostDir.empty()) return "install needs --host-dir DOSPATH";
    return "";
}

}  // namespace zolk
