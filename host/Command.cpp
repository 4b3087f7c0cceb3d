/*
 * Keeps every registered command in one name-sorted map, built on first use so static registration
 * objects in any file can add to it whatever their initialisation order, plus an optional hook
 * that loads further commands on demand.
 */
#include "Command.h"

#include <algorithm>
#include <map>

#include "platform/ports/Console.h"

namespace {
std::map<std::string, Command>& table() {
    static std::map<std::string, Command> t;
    return t;
}
}  // namespace

namespace {
CommandRegistry::More (*moreCommands)() = nullptr;
}  // namespace

void CommandRegistry::setSource(More (*addMore)()) { moreCommands = addMore; }

// Without a source set, answers noneLeft so the callers' loading loops stop.
CommandRegistry::More CommandRegistry::addMore() { return moreCommands ? moreCommands() : More::noneLeft; }

void CommandRegistry::add(Command command) {
    // A whole command is never replaced by a partial one, whichever registers first.
    auto it = table().find(command.name);
    if (it != table().end() && command.partial && !it->second.partial) return;
    table()[command.name] = std::move(command);
}

const Command* CommandRegistry::find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

std::vector<Command> CommandRegistry::all() {
    std::vector<Command> v;
    // Copies each command; the map's order makes the result sorted by name.
    for (const auto& [name, c] : table()) v.push_back(c);
    return v;
}

int usageError(const std::string& name) {
    const Command* c = CommandRegistry::find(name);
    qmx::printErr("usage: qmx4 %s %s\n", name, c ? c->usage : std::string());
    return 2;
}
