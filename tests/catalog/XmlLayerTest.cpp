/*
 * Exercises the XML layer built on Xerces-C: plain loads through XmlDOMDocument and XmlDOMParser,
 * schema checks through validateAgainstSchemas and its string form, validated loads, streaming
 * scans into an XmlFieldReader, shared schema lookups through ValidationBatch, and problem reports
 * through error_handler. Each test writes its files into a fresh temporary folder and compares the
 * exact console text. Several tests run two routes over the same input, a scan against the tree or
 * a scan against a validated load, so the routes must keep agreeing. Every parser must refuse
 * document types, entities that read files or expand, and nesting deeper than maxXmlDepth, ending
 * without a document.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include "support/TempMachine.h"
#include "xml/GuardedParser.h"
#include "xml/ValidationBatch.h"
#include "xml/XmlDOMDocument.h"
#include "xml/XmlFieldReader.h"
#include "xml/XmlValidation.h"
#include "xml/error_handler.h"

namespace fs = std::filesystem;
using namespace qmx::test;

namespace {

// A root doc holding one or more n elements, each an xs:int; some tests swap that type for another
// to change the schema without changing its length.
const char* kSchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="doc">
    <xs:complexType><xs:sequence>
      <xs:element name="n" type="xs:int" maxOccurs="unbounded"/>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>)";

struct XmlLayer : ::testing::Test {
    TempMachine machine;
    CapturedConsole console;
    // Members are built in declaration order, so machine exists before dir reads its root.
    fs::path dir = machine.root();

    // Writes text to a file in the test folder and returns its path in UTF-16 for the code under
    // test.
    std::u16string file(const std::string& name, const std::string& text) {
        writeText(dir / name, text);
        return wide(dir / name);
    }
};

}  // namespace

// Elements are indexed in document order over the whole tree, whatever their depth, and an index
// outside the matches gives empty text.
TEST_F(XmlLayer, LookupsFollowDocumentOrderAtAnyDepth) {
    XmlDOMDocument doc(file("d.xml", R"(<r><a>one</a><g><a>two<b>x</b></a><a k="v">three<i><b>deep</b></i></a></g>
        <p>mixed <q>text</q> here</p><b>outside</b></r>)").c_str());
    ASSERT_NE(doc.document, nullptr);
    EXPECT_EQ(doc.getValue(u"a", 0), u"one");
    EXPECT_EQ(doc.getValue(u"a", 1), u"twox");  // concatenated text of the descendants
    EXPECT_EQ(doc.getValue(u"p", 0), u"mixed text here");
    EXPECT_EQ(doc.getValue(u"missing", 0), u"");
    EXPECT_EQ(doc.getValue(u"a", 9), u"");
    EXPECT_EQ(doc.getValue(u"a", -1), u"");
    // getChildValue looks for the first child tag anywhere below the indexed element, so the third
    // a finds b inside i.
    EXPECT_EQ(doc.getChildValue(u"a", 2, u"b"), u"deep");   // any depth below the parent
    EXPECT_EQ(doc.getChildValue(u"a", 0, u"b"), u"");       // b exists, but not inside this a
    EXPECT_EQ(doc.getAttributeValue(u"a", 2, u"k"), u"v");
    EXPECT_EQ(doc.getAttributeValue(u"a", 2, u"none"), u"");
    EXPECT_EQ(doc.getElementCount(u"a"), 3);
    EXPECT_EQ(doc.getElementCount(u"zzz"), 0);
}

// Failure leaves document null and prints the line where parsing stopped, instead of throwing.
TEST_F(XmlLayer, BrokenOrMissingFileGivesNoDocumentAndTheProcessGoesOn) {
    XmlDOMDocument broken(file("broken.xml", "<r>\n<a>\n</r>").c_str());
    EXPECT_EQ(broken.document, nullptr);
    EXPECT_EQ(console.out, "Fatal parsing error at line 3\n");

    console.out.clear();
    XmlDOMDocument missing(wide(dir / "nowhere.xml").c_str());
    EXPECT_EQ(missing.document, nullptr);
    EXPECT_EQ(console.out, "Fatal parsing error at line 0\n");

    XmlDOMParser parser;
    EXPECT_EQ(parser.parseString(u"<r><unclosed></r>"), nullptr);
}

TEST_F(XmlLayer, EntitiesNeverReadOtherFilesNorExpandWithoutBound) {
    writeText(dir / "secret.txt", "TOPSECRET");
    std::string external = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + (dir / "secret.txt").string() +
                           "\">]><r><a>&x;</a></r>";
    XmlDOMDocument plain(file("external.xml", external).c_str());
    // The external entity is not resolved, whether the document then loads or not.
    EXPECT_EQ(plain.getValue(u"a", 0).find(u"TOPSECRET"), std::u16string::npos);

    // Builds eleven entities: a is ten characters long and each of b to k holds ten references to
    // the one before, so k would expand to ten billion copies of a.
    std::string bomb = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    // Each entity first holds ten ampersands as a placeholder.
    for (char c = 'b'; c <= 'k'; ++c)
        bomb += std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">";
    for (char c = 'b', prev = 'a'; c <= 'k'; prev = c++) {
        std::string refs;
        for (int i = 0; i < 10; ++i) refs += std::string("&") + prev + ";";
        // The first run of ten ampersands left is always the next entity's, since they are filled
        // in order from b.
        bomb.replace(bomb.find(std::string(10, '&')), 10, refs);
    }
    bomb += "]><r>&k;</r>";
    XmlDOMDocument expanded(file("bomb.xml", bomb).c_str());  // ends at once instead of building 10^11 characters
    EXPECT_EQ(expanded.document, nullptr);

    auto schema = file("s.xsd", kSchema);
    // The same refusal holds when validating against a schema and when parsing from text.
    EXPECT_FALSE(validateAgainstSchemas({file("typed.xml", "<!DOCTYPE doc><doc><n>1</n></doc>")}, {schema}));
    XmlDOMParser parser;
    EXPECT_EQ(parser.parseString(qmx::fromUtf8(external)), nullptr);
}

TEST_F(XmlLayer, NonAsciiFileNamesAreRead) {
    // The file name holds non-ASCII letters and a space, and must reach the file system intact.
    XmlDOMDocument doc(file("Ünïcødé Ordner.xml", "<r><a>ok</a></r>").c_str());
    EXPECT_EQ(doc.getValue(u"a", 0), u"ok");
}

TEST_F(XmlLayer, SerializeRoundTripsThroughParseString) {
    XmlDOMDocument doc(file("d.xml", "<r><a k=\"1\">Grüße €</a><b/></r>").c_str());
    std::u16string text = doc.Serialize();
    // Text from Serialize declares UTF-16 and starts with no byte order mark.
    EXPECT_NE(text.find(u"encoding=\"UTF-16\""), std::u16string::npos) << qmx::toUtf8(text);
    EXPECT_NE(text[0], u'\xFEFF');

    XmlDOMParser parser;
    XmlDOMDocument again(parser.parseString(text));
    ASSERT_NE(again.document, nullptr);
    EXPECT_EQ(again.getValue(u"a", 0), u"Grüße €");
    EXPECT_EQ(again.getAttributeValue(u"a", 0, u"k"), u"1");
    // Serializing the reparsed document gives the same text, so nothing is lost or added on the
    // way.
    EXPECT_EQ(again.Serialize(), text);
}

TEST_F(XmlLayer, OutputXmlWritesPrettyFileOrFailsForMissingFolder) {
    XmlDOMDocument doc(file("d.xml", "<r><a>1</a></r>").c_str());
    std::u16string out = wide(dir / "out.xml");
    ASSERT_TRUE(doc.OutputXML(out));
    std::string written = readText(dir / "out.xml");
    // The written file is indented by two spaces per level and reads back as the same content.
    EXPECT_NE(written.find("<r>\n  <a>1</a>\n</r>"), std::string::npos) << written;
    XmlDOMDocument back(out.c_str());
    EXPECT_EQ(back.getValue(u"a", 0), u"1");

    // Writing into a folder that does not exist fails instead of creating it.
    EXPECT_FALSE(doc.OutputXML(wide(dir / "no" / "such" / "out.xml")));
}

TEST_F(XmlLayer, NewEmptyDocumentHasTheRoot) {
    XmlDOMDocument doc(createEmptyDocument(u"ovsettings"));  // the library is there without a parser
    ASSERT_NE(doc.document, nullptr);
    EXPECT_EQ(std::u16string(doc.document->getDocumentElement()->getTagName()), u"ovsettings");
    // A name with a space is refused; the DOM exception's code is printed and no document is
    // returned.
    EXPECT_EQ(createEmptyDocument(u"not a name"), nullptr);
    EXPECT_EQ(console.out, "DOMException code is: 5\n");  // INVALID_CHARACTER_ERR
}

TEST_F(XmlLayer, ValidationAgainstSchemas) {
    auto schema = file("s.xsd", kSchema);
    auto good = file("good.xml", "<doc><n>1</n><n>2</n></doc>");
    auto bad = file("bad.xml", "<doc><n>one</n></doc>");
    auto good2 = file("good2.xml", "<doc><n>3</n></doc>");

    EXPECT_TRUE(validateAgainstSchemas({good, good2}, {schema}));
    // An empty list of documents passes.
    EXPECT_TRUE(validateAgainstSchemas({}, {schema}));
    EXPECT_TRUE(validateStringAgainstSchemas(u"<doc><n>5</n></doc>", {schema}));

    console.out.clear();
    console.err.clear();
    EXPECT_FALSE(validateAgainstSchemas({bad, good2}, {schema}));
    // The first invalid document stops the loop: the second is never parsed.
    EXPECT_EQ(console.out, qmx::toUtf8(u"loading : " + schema + u"\r\nparsing : " + bad + u"\r\n"));
    // File errors carry the document path and line before the message.
    EXPECT_NE(console.err.find(qmx::toUtf8(bad) + ":1:"), std::string::npos) << console.err;
    EXPECT_NE(console.err.find(" error: "), std::string::npos);

    console.err.clear();
    EXPECT_FALSE(validateStringAgainstSchemas(u"<doc><x/></doc>", {schema}));
    EXPECT_EQ(console.err.rfind("error: ", 0), 0u) << console.err;  // no location for text
}

TEST_F(XmlLayer, MissingSchemaParsesNothing) {
    auto good = file("good.xml", "<doc><n>1</n></doc>");
    auto missing = wide(dir / "missing.xsd");
    // When the schema cannot be loaded, no document is parsed and the load failure is printed to
    // standard output.
    EXPECT_FALSE(validateAgainstSchemas({good}, {missing}));
    EXPECT_EQ(console.out, qmx::toUtf8(u"loading : " + missing + u"\r\nerror: unable to load: " + missing + u"\r\n"));
}

namespace {

class FakeLocator : public xercesc::DOMLocator {
public:
    const XMLCh* uri = nullptr;
    XMLFileLoc getLineNumber() const override { return 4; }
    XMLFileLoc getColumnNumber() const override { return 9; }
    XMLFilePos getByteOffset() const override { return 0; }
    XMLFilePos getUtf16Offset() const override { return 0; }
    xercesc::DOMNode* getRelatedNode() const override { return nullptr; }
    const XMLCh* getURI() const override { return uri; }
};

// An error of a chosen severity at a chosen location, with a fixed message.
class FakeError : public xercesc::DOMError {
public:
    FakeError(ErrorSeverity s, FakeLocator* where) : severity(s), location(where) {}
    ErrorSeverity severity;
    FakeLocator* location;
    ErrorSeverity getSeverity() const override { return severity; }
    const XMLCh* getMessage() const override { return u"something odd"; }
    xercesc::DOMLocator* getLocation() const override { return location; }
    void* getRelatedData() const override { return nullptr; }
    const XMLCh* getType() const override { return u""; }
    void* getRelatedException() const override { return nullptr; }
};

}  // namespace

TEST_F(XmlLayer, ErrorHandlerPrintsEveryProblemAndFailsOnlyPastWarnings) {
    FakeLocator inFile, inText;
    inFile.uri = u"/m/p.xml";
    error_handler handler;
    // handleError returns true for both severities, so parsing goes on; failed is set only by the
    // error.
    EXPECT_TRUE(handler.handleError(FakeError(xercesc::DOMError::DOM_SEVERITY_WARNING, &inFile)));
    EXPECT_FALSE(handler.failed);
    EXPECT_TRUE(handler.handleError(FakeError(xercesc::DOMError::DOM_SEVERITY_ERROR, &inText)));
    EXPECT_TRUE(handler.failed);
    // With a URI the report reads "uri:line:col severity: message"; without one only the severity
    // and message are printed.
    EXPECT_EQ(console.err, "/m/p.xml:4:9 warning: something odd\nerror: something odd\n");
}

namespace {

// `levels` elements, each inside the one before.
std::string nested(int levels, const std::string& name = "n") {
    // For example nested(2) is "<n><n></n></n>".
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<" + name + ">";
    for (int i = 0; i < levels; ++i) text += "</" + name + ">";
    return text;
}

// An n element may hold one more n, so a document of any depth is valid and only the depth bound
// can refuse it.
const char* kNestingSchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="n"><xs:complexType><xs:sequence>
    <xs:element ref="n" minOccurs="0"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

}  // namespace

TEST_F(XmlLayer, EveryParserRefusesADocumentType) {
    XmlDOMDocument plain(file("typed.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<r><a>1</a></r>").c_str());
    EXPECT_EQ(plain.document, nullptr);
    EXPECT_EQ(console.out, "Fatal parsing error at line 2\n");

    XmlDOMParser parser;
    EXPECT_EQ(parser.parseString(u"<!DOCTYPE r><r/>"), nullptr);
    auto schema = file("s.xsd", kSchema);
    EXPECT_EQ(loadValidatedFile(file("typed2.xml", "<!DOCTYPE doc><doc><n>1</n></doc>"), {schema}), nullptr);
    EXPECT_FALSE(validateStringAgainstSchemas(u"<!DOCTYPE doc><doc><n>1</n></doc>", {schema}));
}

TEST_F(XmlLayer, DocumentsNestedDeeperThanTheBoundAreRefusedEarly) {
    // Exactly maxXmlDepth levels still load, with every level counted.
    XmlDOMDocument deepest(file("256.xml", nested(maxXmlDepth)).c_str());
    ASSERT_NE(deepest.document, nullptr);
    EXPECT_EQ(deepest.getElementCount(u"n"), maxXmlDepth);
    // Empty elements at the deepest level open nothing below it.
    XmlDOMDocument leaves(file("leaves.xml", "<r>" + nested(maxXmlDepth - 2) + "<e/><e/></r>").c_str());
    EXPECT_NE(leaves.document, nullptr);

    console.out.clear();
    XmlDOMDocument tooDeep(file("257.xml", nested(maxXmlDepth + 1)).c_str());
    EXPECT_EQ(tooDeep.document, nullptr);
    // One level more is refused as a fatal parsing error.
    EXPECT_EQ(console.out, "Fatal parsing error at line 1\n");

    // A hundred thousand levels: refused by each parser at once, nothing is built.
    const std::string hostile = nested(100000);
    XmlDOMDocument plain(file("deep.xml", hostile).c_str());
    EXPECT_EQ(plain.document, nullptr);
    XmlDOMParser parser;
    // The text parser applies the same bound and still accepts a document at the bound.
    EXPECT_EQ(parser.parseString(qmx::fromUtf8(hostile)), nullptr);
    EXPECT_NE(parser.parseString(qmx::fromUtf8(nested(maxXmlDepth))), nullptr);

    auto schema = file("nesting.xsd", kNestingSchema);
    EXPECT_TRUE(validateAgainstSchemas({file("ok.xml", nested(maxXmlDepth))}, {schema}));
    console.err.clear();
    auto deep = file("deep2.xml", hostile);
    EXPECT_FALSE(validateAgainstSchemas({deep}, {schema}));
    EXPECT_EQ(console.err.rfind(qmx::toUtf8(deep) + ":1:", 0), 0u) << console.err;
    EXPECT_TRUE(console.err.ends_with(" error: elements nested deeper than 256 levels\n")) << console.err;
    EXPECT_EQ(loadValidatedString(qmx::fromUtf8(hostile), {schema}), nullptr);
}

TEST_F(XmlLayer, AValidatedLoadHandsOutTheDocumentAsWritten) {
    auto schema = file("s.xsd", kSchema);
    auto path = file("good.xml", "<doc>\n  <!-- kept -->\n  <n> 5 </n>\n</doc>");
    XmlDOMDocument doc(loadValidatedFile(path, {schema}));
    ASSERT_NE(doc.document, nullptr);
    // Whitespace around the number stays even though the schema types it as an integer.
    EXPECT_EQ(doc.getValue(u"n", 0), u" 5 ");  // not normalised
    // The root's text joins its text nodes in order and leaves out the comment: "\n  ", "\n  ", "
    // 5 " and "\n".
    EXPECT_EQ(doc.getValue(u"doc", 0), u"\n  \n   5 \n");
    EXPECT_EQ(console.out, qmx::toUtf8(u"loading : " + schema + u"\r\nparsing : " + path + u"\r\n"));

    XmlDOMDocument plain(path.c_str());
    EXPECT_EQ(doc.Serialize(), plain.Serialize());  // comments and whitespace too

    EXPECT_EQ(loadValidatedFile(file("bad.xml", "<doc><n>one</n></doc>"), {schema}), nullptr);
    // Invalid and missing files both give no document.
    EXPECT_EQ(loadValidatedFile(wide(dir / "missing.xml"), {schema}), nullptr);
    XmlDOMDocument fromText(loadValidatedString(u"<doc><n>7</n></doc>", {schema}));
    EXPECT_EQ(fromText.getValue(u"n", 0), u"7");
}

TEST_F(XmlLayer, ACompiledSchemaIsReplacedWhenItsFileChanges) {
    // Both forms have the same size and are written within the same second.
    auto schema = file("t.xsd", std::string(kSchema).replace(std::string(kSchema).find("xs:int"), 6, "xs:byte"));
    auto named = file("named.xml", "<doc><n>x</n></doc>");
    EXPECT_FALSE(validateAgainstSchemas({named}, {schema}));
    EXPECT_TRUE(validateAgainstSchemas({file("small.xml", "<doc><n>7</n></doc>")}, {schema}));
    file("t.xsd", std::string(kSchema).replace(std::string(kSchema).find("xs:int"), 6, "xs:Name"));
    // The changed schema is used at once: "x" is a Name.
    EXPECT_TRUE(validateAgainstSchemas({named}, {schema}));

    // A schema that stops loading fails the check; once mended it is compiled again.
    file("t.xsd", "<xs:schema");
    EXPECT_FALSE(validateAgainstSchemas({named}, {schema}));
    file("t.xsd", std::string(kSchema).replace(std::string(kSchema).find("xs:int"), 6, "xs:Name"));
    EXPECT_TRUE(validateAgainstSchemas({named}, {schema}));
}

namespace {

// Any content below the root: the scans below are about texts, not about a grammar.
const char* kOpenSchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="r"><xs:complexType mixed="true"><xs:sequence>
    <xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

}  // namespace

// Each requested pair of tag and child is read by the scan and compared with the tree's answer for
// every index from -1 to the count, both ends outside the matches.
TEST_F(XmlLayer, AScanReadsTheTextsTheTreeWouldGive) {
    auto schema = file("open.xsd", kOpenSchema);
    // The text mixes a comment inside text, CDATA, an empty b, whitespace around b and b at
    // several depths.
    auto path = file("texts.xml", R"(<r><a>one</a><g><a>two<b>x</b></a><a k="v">th<!-- no text -->ree<i><b>deep</b></i><b>2nd</b></a></g>
  <p>mixed <q>text</q> here</p><b>outside</b><a><b><![CDATA[<kept> & ]]></b></a><a><b/></a><a><c> <b> spaced </b> </c></a></r>)");
    XmlDOMDocument tree(loadValidatedFile(path, {schema}));
    ASSERT_NE(tree.document, nullptr);
    const std::vector<XmlFieldReader::Field> fields{{u"a", u"b"}, {u"a", u"i"}, {u"r", u"b"}, {u"r", u"p"},
                                                    {u"r", u"a"}, {u"g", u"a"}, {u"a", u"c"}};
    XmlFieldReader scan(fields);
    console.out.clear();
    // The scan validates as it reads and prints the same loading and parsing lines as a validated
    // load.
    ASSERT_TRUE(scanValidatedFile(path, {schema}, scan));
    EXPECT_EQ(console.out, qmx::toUtf8(u"loading : " + schema + u"\r\nparsing : " + path + u"\r\n"));
    for (const auto& field : fields) {
        EXPECT_EQ(scan.getElementCount(field.tag), tree.getElementCount(field.tag)) << qmx::toUtf8(field.tag);
        for (int i = -1; i <= tree.getElementCount(field.tag); ++i)
            EXPECT_EQ(scan.getChildValue(field.tag, i, field.child), tree.getChildValue(field.tag, i, field.child))
                << qmx::toUtf8(field.tag) << " " << i << " " << qmx::toUtf8(field.child);
    }
    EXPECT_EQ(scan.getChildValue(u"a", 2, u"b"), u"deep");  // the first at any depth, its whole text
    // CDATA content is returned as written, markup characters included.
    EXPECT_EQ(scan.getChildValue(u"a", 3, u"b"), u"<kept> & ");
    // The whole text of c: one space, " spaced ", one space.
    EXPECT_EQ(scan.getChildValue(u"a", 5, u"c"), u"  spaced  ");
    // Only what was asked for is read.
    EXPECT_EQ(scan.getChildValue(u"p", 0, u"q"), u"");
    EXPECT_EQ(scan.getElementCount(u"p"), 0);
}

// For each way a file can fail, the scan must print the same output and leave the same last error
// as loadValidatedFile.
TEST_F(XmlLayer, AScanRefusesAndSaysWhatTheValidatedLoadDoes) {
    struct Case {
        const char* what;
        std::string schema;
        std::string document;  // none: the file is missing
    };
    const Case cases[] = {
        {"not valid", kSchema, "<doc><n>one</n></doc>"},
        {"not well-formed", kSchema, "<doc><n>1</n>"},
        {"a document type", kSchema, "<!DOCTYPE doc><doc><n>1</n></doc>"},
        {"nested too deep", kNestingSchema, nested(maxXmlDepth + 1)},
        {"missing", kSchema, ""},
    };
    for (const Case& c : cases) {
        // The schema file is rewritten each round, so every case is checked against its own
        // schema.
        auto schema = file("case.xsd", c.schema);
        std::u16string path = wide(dir / "case.xml");
        // Removed first, so the missing case finds no file left by the case before.
        fs::remove(dir / "case.xml");
        if (!c.document.empty()) file("case.xml", c.document);
        console.out.clear();
        console.err.clear();
        EXPECT_EQ(loadValidatedFile(path, {schema}), nullptr) << c.what;
        const std::string loadOut = console.out, loadErr = console.err;
        const std::u16string loadError = lastValidationError();
        console.out.clear();
        console.err.clear();
        XmlFieldReader scan({XmlFieldReader::Field{u"doc", u"n"}});
        EXPECT_FALSE(scanValidatedFile(path, {schema}, scan)) << c.what;
        EXPECT_EQ(console.out, loadOut) << c.what;
        EXPECT_EQ(console.err, loadErr) << c.what;
        EXPECT_FALSE(loadErr.empty()) << c.what;
        EXPECT_EQ(lastValidationError(), loadError) << c.what;
    }
    // The parser a scan used builds documents again afterwards.
    auto schema = file("case.xsd", kSchema);
    XmlDOMDocument after(loadValidatedFile(file("after.xml", "<doc><n>4</n></doc>"), {schema}));
    EXPECT_EQ(after.getValue(u"n", 0), u"4");
}

// Inside a batch a schema file is looked at once and that version is used by every check until the
// batch ends; a nested batch looks again on its own.
TEST_F(XmlLayer, ABatchLooksAtItsSchemasOnceAndUsesThemForEveryCheck) {
    const std::string asInt = kSchema;
    const std::string asName = std::string(kSchema).replace(std::string(kSchema).find("xs:int"), 6, "xs:Name");
    auto schema = file("batch.xsd", asInt);
    auto named = file("named.xml", "<doc><n>x</n></doc>");
    auto number = file("number.xml", "<doc><n>7</n></doc>");
    {
        ValidationBatch batch;
        EXPECT_FALSE(validateAgainstSchemas({named}, {schema}));
        EXPECT_NE(lastValidationError(), u"");
        // The schema now accepts names, but the batch keeps the version it found.
        file("batch.xsd", asName);
        // As the batch found it, with each check's own report.
        EXPECT_FALSE(validateAgainstSchemas({named}, {schema}));
        EXPECT_NE(lastValidationError(), u"");
        XmlDOMDocument kept(loadValidatedFile(number, {schema}));
        EXPECT_EQ(kept.getValue(u"n", 0), u"7");
        // A successful check leaves no last error.
        EXPECT_EQ(lastValidationError(), u"");
        {
            ValidationBatch inner;  // a batch of its own looks again
            EXPECT_TRUE(validateAgainstSchemas({named}, {schema}));
        }
        XmlFieldReader scan({});
        // The outer batch still holds the integer version after the inner one ends.
        EXPECT_FALSE(scanValidatedFile(named, {schema}, scan));
    }
    // Outside any batch the changed schema is read and "x" passes.
    EXPECT_TRUE(validateAgainstSchemas({named}, {schema}));
    // Every check says which schemas it checks against, kept or not.
    std::size_t said = 0;
    for (auto at = console.out.find("loading : "); at != std::string::npos; at = console.out.find("loading : ", at + 1)) ++said;
    // Six checks in all, each printing its loading line, whether the schema was read again or
    // kept.
    EXPECT_EQ(said, 6u) << console.out;
}
