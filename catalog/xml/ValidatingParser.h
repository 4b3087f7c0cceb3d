#pragma once
// The load/save parser that checks documents against the grammars of a pool: only those grammars
// count (schema locations named inside a document are not followed). It keeps the document as
// written (comments, whitespace, values not normalised), so that a document it validated can be
// used as it stands instead of being parsed a second time.
#include <xercesc/dom/DOMLSInput.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/parsers/DOMLSParserImpl.hpp>

#include "xml/GuardedParser.h"
#include "xml/XmlFieldReader.h"
#include "xml/XmlHandle.h"
#include "xml/error_handler.h"

using ValidatingParser = GuardedParser<xercesc::DOMLSParserImpl>;

// A new parser over `pool` that reports every problem to `handler`.
XmlHandle<ValidatingParser> makeValidatingParser(xercesc::XMLGrammarPool* pool, error_handler& handler);
// Has the parser report the problems of its next parses to `handler`.
void reportTo(ValidatingParser& parser, error_handler& handler);

// Parses `input`; the document, or null when `handler` saw an error or the parse broke off. A
// document nested too deep is reported to `handler` with where it went too deep.
DocumentHandle parseValidated(ValidatingParser& parser, xercesc::DOMLSInput& input, error_handler& handler);

// The same check of `input` without a tree: its events go to `fields`. False when `handler` saw an
// error or the parse broke off (a document nested too deep is reported as above).
bool scanValidated(ValidatingParser& parser, xercesc::DOMLSInput& input, error_handler& handler, XmlFieldReader& fields);
