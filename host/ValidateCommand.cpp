// qmx4 validate FILE: the integrity check of a product definition, stage by stage.
#include <filesystem>

#include "Command.h"
#include "Preconditions.h"
#include "Report.h"
#include "ValidationText.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "product/Product.h"

namespace {

// How a stage fared, given the stage that failed (product_valid: none).
std::u16string stageOutcome(int stageFirst, int stageLast, Product::product_validation_error result) {
    // The result numbers are taken to rise in stage order: a stage passed when the run was valid
    // or failed at a later stage, was not reached when it failed at an earlier one, and failed
    // when the result lies within its range, whose message is then shown.
    if (result == Product::product_valid || result > stageLast) return u"passed";
    if (result < stageFirst) return u"not reached";
    return u"FAILED: " + validationOutcome(result);
}

int run(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("validate");
    if (!filesNamed({args[0]})) return 2;
    if (!fileThere(args[0])) return 1;
    std::optional<std::u16string> absolute = absolutePath(args[0]);
    if (!absolute) return 2;
    const std::u16string& path = *absolute;
    qmx::printOut(u"Validating %ws against %ws\n", path, Product::getSchemaPath());
    // One result names at most the first stage that failed; the rows below spread that single
    // value over the stages.
    Product::product_validation_error result = Product::validate(path);

    heading("Stages");
    // Each row passes its stage's first and last result, so a single-value stage such as the
    // schema gives equal bounds.
    row("Schema", stageOutcome(Product::schema_invalid, Product::schema_invalid, result));
    // The digest stage spans icc_invalid to palette_graphic_invalid, so any of the file digest
    // errors between them lands in this one row.
    row("File digests (MD5)", stageOutcome(Product::icc_invalid, Product::palette_graphic_invalid, result));
    row("Default preset", stageOutcome(Product::preset_invalid, Product::preset_invalid, result));
    qmx::printOut(u"\nOutcome: %ws (%ws)\n", validationOutcome(result), validationCode(result));
    // Only a valid definition exits with 0; any failed stage gives 1.
    return result == Product::product_valid ? 0 : 1;
}

RegisterCommand reg({"validate", "FILE", "check a product definition: schema, MD5 digests of its files, default preset", run, true});

}  // namespace
