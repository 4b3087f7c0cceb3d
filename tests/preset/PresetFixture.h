#pragma once
// A fresh machine with the driver files (ovpreset.xsd among them), the console captured, and
// helpers that write preset files of the product "P1".
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "preset/Preset.h"
#include "support/TempMachine.h"

// A preset document; `body` goes after the three required elements.
inline std::string presetXml(const std::string& id, const std::string& product, const std::string& name,
                             const std::string& body = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ov_preset>\n  <preset_id>" + id + "</preset_id>\n  <prod_id>" +
           product + "</prod_id>\n  <name>" + name + "</name>\n" + body + "</ov_preset>\n";
}

inline std::string swatchXml(const std::string& name, int r, int g, int b, bool enabled = true) {
    std::string color = "<R>" + std::to_string(r) + "</R><G>" + std::to_string(g) + "</G><B>" + std::to_string(b) + "</B>";
    return "<swatch><swatch_name>" + name + "</swatch_name><input>" + color + "</input><output>" + color +
           "</output><swatch_enabled>" + (enabled ? "true" : "false") + "</swatch_enabled></swatch>";
}

class PresetFixture : public ::testing::Test {
protected:
    PresetFixture() { machine.installDriverFiles(); }

    // Writes a file below the machine folder and answers its path.
    std::u16string file(const std::string& relative, const std::string& text) const {
        qmx::test::writeText(machine.root() / relative, text);
        return machine.path(relative);
    }

    // A preset of "P1" loaded from `body`; fails the test when it does not load.
    void load(Preset& p, const std::string& body) const {
        ASSERT_TRUE(p.loadFromFile(file("p.ovpreset.xml", presetXml("7", "P1", "Mugs", body))));
    }

    // The user's preset folder of "P1" (not created).
    static std::filesystem::path userFolder() { return qmx::toUtf8(Preset::getUserFolderPath(u"P1", false)); }

    // Whether the in-memory document is still valid against the installed schema.
    bool stillValid(Preset& p) const { return Preset::validateFromMemory(p.Serialize(), p.getProductID()); }

    TempMachine machine;
    CapturedConsole console;
};
