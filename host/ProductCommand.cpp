// qmx4 product FILE: every answer a product definition gives, for a person to read.
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "Command.h"
#include "Preconditions.h"
#include "Report.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Text.h"
#include "product/Product.h"
#include "xml/XmlValidation.h"

namespace {

// A brand outside the three listed is shown as "unknown".
const char16_t* brandName(Product::oem_brand b) {
    switch (b) {
    case Product::oem_ricoh: return u"Ricoh";
    case Product::oem_epson: return u"Epson";
    case Product::oem_mutoh: return u"Mutoh";
    default: return u"unknown";
    }
}

// A file the definition names, marked when it is not there; counts the missing ones.
std::u16string namedFile(const std::u16string& path, int& missing) {
    // A path ending in "/" names no file (the definition leaves the name out).
    if (path.empty() || path.back() == u'/' || qmx::FilesPort::current().openRegularFile(path)) return path;
    // missing is shared by reference across every section, so it counts the missing files of the
    // whole definition. For example, two missing head-cleaning files and a missing brand image
    // leave it at 3.
    ++missing;
    return path + u"  (MISSING)";
}

void files(const char* label, int count, const std::function<std::u16string(int)>& name,
           const std::function<std::u16string(int)>& path, int& missing) {
    // A count of 0 prints a single "(none)" row under the label. Otherwise only the first row
    // carries the label and later rows leave it blank, so two head-cleaning files print "Head
    // cleaning" and then "".
    if (count == 0) row(label, std::u16string(u"(none)"));
    for (int i = 0; i < count; ++i) row(i == 0 ? label : "", name(i) + u"  " + namedFile(path(i), missing));
}

int run(const std::vector<std::string>& args) {
    // Argument problems (count, naming, absolute path) return 2, while a file that fileThere
    // rejects returns 1.
    if (args.size() != 1) return usageError("product");
    if (!filesNamed({args[0]})) return 2;
    if (!fileThere(args[0])) return 1;
    std::optional<std::u16string> absolute = absolutePath(args[0]);
    if (!absolute) return 2;
    const std::u16string& path = *absolute;

    // Checked first: a definition that is not well-formed is reported, not loaded.
    const bool valid = validateAgainstSchemas({path}, {Product::getSchemaPath()});
    // Copied straight after the schema check, so the messages below report that check's error.
    const std::u16string error = lastValidationError();
    Product p;
    // Of a document that is no product definition at all (a preset, say), its first error is all
    // there is to say; a definition with a wrong value is still shown, as far as it can be read.
    if (!p.loadDocument(path, true) || p.getElementCount(u"ov_prod") == 0) {
        // When the schema check gave no error text, the message says instead that the outermost
        // element is not ov_prod.
        qmx::printErr(u"qmx4: %ws is not a product definition:\n  %ws\n", path,
                      error.empty() ? std::u16string(u"its outermost element is not ov_prod") : error);
        return 1;
    }
    qmx::printOut(u"\nProduct definition %ws\n", p.getDocPath());
    // A definition that fails the schema check is still shown in full; the failure changes only
    // this row and the exit code.
    row("Schema check", valid ? std::u16string(u"valid") : u"NOT VALID: " + error);

    heading("Identity");
    row("ID", p.getID());
    row("Name", p.getProductName());
    row("Printer driver", p.getPrinterName());
    row("Maker", std::u16string(brandName(p.getOEMBrand())));
    // Build is the only number that is also handed the build attribute of the version element as
    // written.
    number("Build", [&] { return p.getVersionBuild(); }, p.getChildValue(u"version", 0, u"build"));
    number("Driver settings size", [&] { return p.getDMSize(); });
    number("Widest roll", [&] { return p.getMaxRollWidth(); });
    row("Step and repeat", p.getStepRepeatType());
    row("Status monitor", p.getStatusMonType());
    row("Status library", p.getStatusMonRicohDLL());

    heading("Web addresses");
    row("Maker", p.getOEMURL());
    row("Main", p.getMainURL());
    row("Education", p.getEduURL());
    row("Support", p.getSupportURL());
    row("Ink shop", p.getInkVendingURL());
    row("Analytics ID", p.getTrackerBirdID());
    row("Analytics address", p.getTrackerBirdURL());

    heading("Switches");
    row("Buy ink button", p.showBuyInkButton());
    row("Education button", p.showEducationButton());
    row("Remote access button", p.showRemoteAccessButton());
    row("Tech support button", p.showTechSupportButton());
    row("Registration marks", p.supportsRegistrationMarks());
    row("Cutter", p.useCutter());

    heading("Capabilities");
    row("Photographic", p.supportsPhotoMode());
    row("Graphic", p.supportsGraphicMode());
    row("Greyscale", p.supportsGreyscaleMode());
    row("Classic", p.supportsClassicMode());
    row("High Quality", p.supportsHighQuality());
    row("High Speed", p.supportsHighSpeed());
    row("Advanced Photo", p.supportsAdvPhoto());
    number("Advanced Photo dpi x", [&] { return p.getAPResX(); });
    number("Advanced Photo dpi y", [&] { return p.getAPResY(); });
    number("High Quality dpi x", [&] { return p.getHQResX(); });
    number("High Quality dpi y", [&] { return p.getHQResY(); });
    number("High Speed dpi x", [&] { return p.getHSResX(); });
    number("High Speed dpi y", [&] { return p.getHSResY(); });

    heading("Paper trays");
    if (p.getTrayCount() == 0) row("", std::u16string(u"(none)"));
    // Each tray gets a row labelled with its own name, converted to UTF-8. The temporary string
    // lives until the end of the full expression, so c_str stays valid for the call.
    for (int i = 0; i < p.getTrayCount(); ++i) number(qmx::toUtf8(p.getTrayName(i)).c_str(), [&] { return p.getTrayValue(i); });

    // Collects the missing files of both the maintenance and image sections, to be reported once
    // at the end.
    int missing = 0;
    heading("Maintenance files");
    files("Head cleaning", p.getHeadCleanCount(), [&](int i) { return p.getHeadCleanName(i); },
          [&](int i) { return p.getHeadCleanPath(i); }, missing);
    files("Full page", p.getFullPagePRNCount(), [&](int i) { return p.getFullPagePRNName(i); },
          [&](int i) { return p.getFullPagePRNPath(i); }, missing);
    files("Primary", p.getPrimaryPRNCount(), [&](int i) { return p.getPrimaryPRNName(i); },
          [&](int i) { return p.getPrimaryPRNPath(i); }, missing);
    // The nozzle check file is a single path, not a list, so it goes through namedFile directly.
    row("Nozzle check", namedFile(p.getNozzleCheckPRN(), missing));

    heading("Images");
    row("Nozzle check", namedFile(p.getNozzleCheckGraphic(), missing));
    row("Brand", namedFile(p.getBrandGraphic(), missing));
    row("Palette", namedFile(p.getPaletteGraphic(), missing));

    heading("Product texts");
    for (const char16_t* key : {u"status_monitor", u"task_success"}) {
        std::u16string text = p.getLangString(key);
        // Only these two keys are shown; an empty text is shown as coming from the language
        // tables.
        row(qmx::toUtf8(key).c_str(), text.empty() ? std::u16string(u"(from the language tables)") : text);
    }
    // A definition whose files are not all there cannot do what it names.
    if (missing > 0) qmx::printErr("qmx4: %i file(s) the definition names are missing (marked MISSING above)\n", missing);
    // 0 only when the schema check passed and every named file is there; either failure gives 1,
    // after the whole report has been printed.
    return valid && missing == 0 ? 0 : 1;
}

RegisterCommand reg({"product", "FILE", "show every setting of a product definition", run, true});

}  // namespace
