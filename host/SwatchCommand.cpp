// qmx4 swatch add|delete|enable|disable|rename|set FILE ...: edits the palette of one of the user's
// own presets and writes the file back.
#include <filesystem>

#include "Preconditions.h"
#include "Arguments.h"
#include "Command.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"

namespace {

// A swatch named by its index or, failing that, by its name; -1 after a message when there is none.
int findSwatch(Preset& p, const std::string& which) {
    // A text that parses as an index in range wins over a swatch of that name. With five swatches,
    // "3" is index 3 even if some swatch is named "3". "9" is out of range, so it is looked up as
    // a name, and a negative result from that lookup becomes -1.
    int index = -1;
    if (!parseInRange(which, index, 0, p.getSwatchCount() - 1)) index = p.isSwatchInPalette(qmx::fromUtf8(which));
    if (index < 0) qmx::printErr("qmx4: the preset has no swatch \"%s\" (see qmx4 preset FILE)\n", which);
    return index;
}

// Whether another swatch than `self` has the name already; says so. Two swatches of one name could
// not be told apart by name.
bool nameTaken(Preset& p, const std::u16string& name, int self = -1) {
    // Names are compared exactly, so "Sky" and "sky" count as different names. With the default
    // self of -1 no index is skipped, so on add every swatch counts. Rename passes the swatch's
    // own index, so a swatch may keep its own name.
    for (int i = 0; i < p.getSwatchCount(); ++i) {
        if (i == self || p.getSwatchName(i) != name) continue;
        qmx::printErr(u"qmx4: swatch %i is named \"%ws\" already; give another name\n", i, name);
        return true;
    }
    return false;
}

// Returns 2, the same status as every other argument error of this command.
int usage() {
    qmx::printErr("usage: qmx4 swatch add FILE NAME IN OUT [POSITION]\n"
                  "       qmx4 swatch delete|enable|disable FILE SWATCH\n"
                  "       qmx4 swatch rename FILE SWATCH NEW_NAME\n"
                  "       qmx4 swatch set FILE SWATCH IN OUT\n"
                  "FILE is one of your own presets, SWATCH an index or a swatch name, IN and OUT colours\n"
                  "as R,G,B (each 0 to 255) or #RRGGBB; a new swatch goes last unless POSITION is given.\n");
    return 2;
}

int run(const std::vector<std::string>& args) {
    if (args.size() < 3) return usage();
    const std::string& action = args[0];
    const std::string& file = args[1];
    // The counts include the action and FILE. For example, add needs NAME, IN and OUT (5 in all)
    // or also POSITION (6). Delete, enable and disable need only SWATCH (3). Because of this,
    // args[3] and args[4] surely exist wherever the colour and name checks below read them.
    bool known = (action == "add" && (args.size() == 5 || args.size() == 6)) ||
                 ((action == "delete" || action == "enable" || action == "disable") && args.size() == 3) ||
                 (action == "rename" && args.size() == 4) || (action == "set" && args.size() == 5);
    if (!known) return usage();
    if (!filesNamed({file})) return 2;

    // Arguments are checked before the file is touched.
    std::uint32_t input = 0, output = 0;
    const bool colours = action == "add" || action == "set";
    // Colours are parsed only for add and set; the other actions carry no colours in args[3] and
    // args[4].
    if (colours && (!parseColor(args[3], input) || !parseColor(args[4], output))) {
        qmx::printErr("qmx4: colours are %s\n", colorSyntax);
        return 2;
    }
    // For add the new name is args[2]; for rename it is args[3], the new name, not the swatch
    // being renamed. Returns 2 without printing anything here.
    if ((action == "add" && !storableName(qmx::fromUtf8(args[2]))) || (action == "rename" && !storableName(qmx::fromUtf8(args[3]))))
        return 2;
    // The callback returns the command's exit status: 0 on success, 1 for a name clash or an
    // unknown swatch, 2 for a bad position. On success it sets done to the line that reports the
    // change.
    return changeUserPreset(file, [&](Preset& p, std::u16string& done) {
        if (action == "add") {
            std::u16string name = qmx::fromUtf8(args[2]);
            if (nameTaken(p, name)) return 1;
            int position = p.getSwatchCount();
            // By default the new swatch goes last. POSITION may equal the count: with 4 swatches
            // it ranges from 0 to 4, and 4 also means last.
            if (args.size() == 6 && !parseInRange(args[5], position, 0, p.getSwatchCount())) {
                qmx::printErr("qmx4: the position is a number from 0 to %d\n", p.getSwatchCount());
                return 2;
            }
            // The true here is the enabled flag, the same argument that set passes from
            // isSwatchEnabled, so a new swatch starts enabled.
            p.addSwatch(name.c_str(), input, output, true, position);
            done = qmx::wformat(u"Added swatch %i \"%ws\": in %ws  out %ws\n", position, name, colorText(input), colorText(output));
            return 0;
        }
        // findSwatch has already printed why, so a miss just returns 1.
        int index = findSwatch(p, args[2]);
        if (index < 0) return 1;
        // The name is read before any change, so messages show it as it was even after a delete or
        // rename. Set needs it because the swatch is gone once deleteSwatch runs.
        std::u16string old = p.getSwatchName(index);
        if (action == "set") {
            // The swatch is made anew in its place, with its name and state.
            const bool enabled = p.isSwatchEnabled(index);
            // The enabled state was read before this delete, since it cannot be read from the
            // swatch once it is removed.
            p.deleteSwatch(index);
            p.addSwatch(old.c_str(), input, output, enabled, index);
            done = qmx::wformat(u"Swatch %i \"%ws\": in %ws  out %ws\n", index, old, colorText(input), colorText(output));
            return 0;
        }
        // The check passes the swatch's own index, so renaming a swatch to the name it already has
        // is no clash.
        if (action == "rename" && nameTaken(p, qmx::fromUtf8(args[3]), index)) return 1;
        if (action == "delete") p.deleteSwatch(index);
        else if (action == "rename") p.setSwatchName(index, qmx::fromUtf8(args[3]));
        else p.setSwatchEnabled(index, action == "enable");
        // action + "d" gives "deleted", "enabled" or "disabled"; rename instead shows the new name
        // in quotes.
        done = qmx::wformat(u"Swatch %i \"%ws\": %ws\n", index, old,
                            action == "rename" ? u"renamed to \"" + qmx::fromUtf8(args[3]) + u"\"" : qmx::fromUtf8(action + "d"));
        return 0;
    });
}

RegisterCommand reg({"swatch", "ACTION FILE ...", "add, delete, enable, disable, rename or set the colours of swatches of your own preset", run, true});

}  // namespace
