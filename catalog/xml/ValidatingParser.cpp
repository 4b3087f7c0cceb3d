/*
 * Builds and drives the validating parser: makeValidatingParser configures one over a grammar
 * pool, parseValidated turns a parse into a document or null, and scanValidated runs that same
 * check with the events routed to a field reader instead of a tree.
 */
#include "xml/ValidatingParser.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/ports/Format.h"

using namespace xercesc;

XmlHandle<ValidatingParser> makeValidatingParser(XMLGrammarPool* pool, error_handler& handler) {
    XmlHandle<ValidatingParser> p(new ValidatingParser(nullptr, XMLPlatformUtils::fgMemoryManager, pool));
    DOMConfiguration* c = p->getDomConfig();
    // What the document holds is kept as written: a validated document is the document the
    // data classes read and save.
    c->setParameter(XMLUni::fgDOMComments, true);
    c->setParameter(XMLUni::fgDOMDatatypeNormalization, false);
    c->setParameter(XMLUni::fgDOMElementContentWhitespace, true);
    c->setParameter(XMLUni::fgDOMEntities, false);
    c->setParameter(XMLUni::fgDOMNamespaces, true);
    c->setParameter(XMLUni::fgDOMValidate, true);
    c->setParameter(XMLUni::fgXercesSchema, true);
    c->setParameter(XMLUni::fgXercesSchemaFullChecking, false);
    c->setParameter(XMLUni::fgXercesUseCachedGrammarInParse, true);
    c->setParameter(XMLUni::fgXercesLoadSchema, false);
    c->setParameter(XMLUni::fgXercesHandleMultipleImports, true);
    // The returned document belongs to the caller's handle, so the parser's next parse does not
    // free it.
    c->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    // Documents of the suite have no document type: one that brings entities is refused.
    c->setParameter(XMLUni::fgDOMDisallowDoctype, true);
    reportTo(*p, handler);
    return p;
}

void reportTo(ValidatingParser& parser, error_handler& handler) {
    parser.getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler, &handler);
}

DocumentHandle parseValidated(ValidatingParser& parser, DOMLSInput& input, error_handler& handler) {
    DocumentHandle doc;
    try {
        doc.reset(parser.parse(&input));
    } catch (const XmlTooDeep& at) {
        handler.report(input.getSystemId(), at.line, at.column, false,
                       qmx::wformat(u"elements nested deeper than %i levels", maxXmlDepth).c_str());
    } catch (...) {
        handler.failed = true;
    }
    // A validation error can still leave a built document; it is dropped, so that a document comes
    // back only when the handler saw no problem.
    if (handler.failed) doc.reset();
    return doc;
}

bool scanValidated(ValidatingParser& parser, DOMLSInput& input, error_handler& handler, XmlFieldReader& fields) {
    fields.setLocator(parser.locator());
    parser.sendEventsTo(&fields);
    parseValidated(parser, input, handler);  // answers no document: none was built
    // Events go back to the tree, so that a later parseValidated with this parser builds a
    // document again.
    parser.sendEventsTo(nullptr);
    return !handler.failed;
}
