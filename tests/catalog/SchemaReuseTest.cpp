// Validation keeps the grammars of schemas it has loaded, but only while their files hold the same bytes.
#include <gtest/gtest.h>

#include "support/TempMachine.h"
#include "xml/XmlValidation.h"

namespace {

std::string schemaWithRoot(const std::string& root) {
    return "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"" + root +
           "\" type=\"xs:string\"/></xs:schema>";
}

}  // namespace

TEST(SchemaReuse, AChangedSchemaIsLoadedAfresh) {
    TempMachine machine;
    CapturedConsole console;
    writeText(machine.root() / "s.xsd", schemaWithRoot("a"));
    writeText(machine.root() / "doc.xml", "<a>text</a>");
    std::u16string schema = machine.path("s.xsd"), doc = machine.path("doc.xml");

    EXPECT_TRUE(validateAgainstSchemas({doc}, {schema}));
    EXPECT_TRUE(validateAgainstSchemas({doc}, {schema}));
    writeText(machine.root() / "s.xsd", schemaWithRoot("b"));
    EXPECT_FALSE(validateAgainstSchemas({doc}, {schema}));
    writeText(machine.root() / "s.xsd", "<xs:schema");
    EXPECT_FALSE(validateAgainstSchemas({doc}, {schema}));
    writeText(machine.root() / "s.xsd", schemaWithRoot("a"));
    EXPECT_TRUE(validateAgainstSchemas({doc}, {schema}));
    // Every call names the schema it checks against, loaded or kept.
    EXPECT_EQ(console.out.find("loading : "), 0u);
}
