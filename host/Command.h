#pragma once
// The commands of qmx4. A command registers itself from its own file:
//
//   static RegisterCommand reg({"product", "FILE", "show every setting of a product definition", run});
#include <string>
#include <vector>

struct Command {
    std::string name;
    std::string usage;    // the arguments, for the help text
    std::string summary;  // one line
    int (*run)(const std::vector<std::string>& args);  // args after the command name; exit code
    bool needsMachine = false;  // reads the machine's data: refused on a machine not set up
    // The program's own part of a command whose other actions are in a plugin: its run answers
    // inPlugin for those, and the plugin's command of the same name, which does them all, then
    // takes its place.
    bool partial = false;
    static constexpr int inPlugin = -1;
};

class CommandRegistry {
public:
    static void add(Command command);
    static const Command* find(const std::string& name);
    static std::vector<Command> all();  // sorted by name
    // Where the commands beyond those linked in come from (qmx4's plugins of commands), a group at
    // a time: asked when a name is not found or the help lists every command.
    enum class More { added, noneLeft, failed };  // failed: after a line on standard error
    static void setSource(More (*addMore)());
    static More addMore();
};

struct RegisterCommand {
    explicit RegisterCommand(Command command) { CommandRegistry::add(std::move(command)); }
};

// Prints "usage: qmx4 NAME USAGE" on standard error and answers the exit code for bad arguments.
int usageError(const std::string& name);
