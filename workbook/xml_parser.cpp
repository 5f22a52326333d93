/*
 * Wraps expat, loaded from a shared library on first use, as a streaming parser for one workbook
 * part. It reports element starts, ends and text to an XmlHandler, with name prefixes stripped.
 * Handler callbacks run inside XML_Parse. An exception thrown by the handler is caught and stored,
 * and the parser is stopped. parse rethrows it once XML_Parse returns, so no exception passes
 * through expat's C frames. A DOCTYPE and malformed XML both become an OpenError. Callers feed
 * pieces in order and then call finish once.
 */
#include "workbook/xml_parser.h"

#include "base/errors.h"
#include "io/shared_library.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <new>

namespace tabvane::workbook {

namespace {

// The calls made to expat, loaded when the first workbook is opened.
struct Expat {
    io::SharedLibrary library{TABVANE_EXPAT_SONAME, "Reading a workbook"};
    TABVANE_LIBRARY_CALL(XML_ParserCreate);
    TABVANE_LIBRARY_CALL(XML_ParserFree);
    TABVANE_LIBRARY_CALL(XML_SetUserData);
    TABVANE_LIBRARY_CALL(XML_SetElementHandler);
    TABVANE_LIBRARY_CALL(XML_SetCharacterDataHandler);
    TABVANE_LIBRARY_CALL(XML_SetStartDoctypeDeclHandler);
    TABVANE_LIBRARY_CALL(XML_SetParamEntityParsing);
    TABVANE_LIBRARY_CALL(XML_StopParser);
    TABVANE_LIBRARY_CALL(XML_Parse);
    TABVANE_LIBRARY_CALL(XML_GetErrorCode);
    TABVANE_LIBRARY_CALL(XML_GetCurrentLineNumber);
    TABVANE_LIBRARY_CALL(XML_ErrorString);
};

const Expat& expat()
{
    // Function-local static: the library is loaded on the first call, and C++ makes that first
    // initialization happen once even with several threads.
    static const Expat loaded;
    return loaded;
}

// Where the local part of a name "prefix:local" starts.
const char* localStart(const char* name)
{
    // The last colon wins, and a name without one is returned whole: "x:c" gives "c".
    const char* local = name;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == ':')
            local = c + 1;
    }
    return local;
}

}  // namespace

std::string_view localName(const char* name)
{
    return localStart(name);
}

std::string_view attribute(const char** attributes, std::string_view name)
{
    // The array alternates name and value and ends with a null name; the first attribute in
    // document order with a matching local name wins, prefixed or not.
    for (; attributes[0] != nullptr; attributes += 2) {
        const char* full = attributes[0];
        const char* local = localStart(full);
        // Compared in place: measuring every name first costs more.
        if (std::strncmp(local, name.data(), name.size()) != 0 || local[name.size()] != '\0')
            continue;
        // A namespace declaration (xmlns, xmlns:r) is no attribute of the element.
        if (std::strncmp(full, "xmlns", 5) == 0 && (full[5] == '\0' || full[5] == ':'))
            continue;
        return attributes[1];
    }
    return {};
}

XmlParser::XmlParser(XmlHandler& handler, std::string shown, std::string part)
    : handler(handler), parser(expat().XML_ParserCreate(nullptr)), shown(std::move(shown)), part(std::move(part))
{
    // Expat's create call returns null only when it cannot allocate.
    if (parser == nullptr)
        throw std::bad_alloc();
    expat().XML_SetUserData(parser, this);
    expat().XML_SetElementHandler(parser, &XmlParser::onStart, &XmlParser::onEnd);
    expat().XML_SetCharacterDataHandler(parser, &XmlParser::onText);
    expat().XML_SetStartDoctypeDeclHandler(parser, &XmlParser::onDoctype);
    expat().XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlParser::~XmlParser()
{
    expat().XML_ParserFree(parser);
}

template <class Work>
void XmlParser::guarded(Work&& work)
{
    // Once a failure is stored, any further callback expat delivers before the stop takes effect
    // is ignored.
    if (failure)
        return;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
        // Stopped without the option to resume, so XML_Parse returns an error status; parse checks
        // the stored failure first, so the handler's exception is the one thrown.
        expat().XML_StopParser(parser, XML_FALSE);
    }
}

void XmlParser::onStart(void* self, const char* name, const char** attributes)
{
    auto* parser = static_cast<XmlParser*>(self);
    parser->guarded([&] { parser->handler.start(localName(name), attributes); });
}

void XmlParser::onEnd(void* self, const char* name)
{
    auto* parser = static_cast<XmlParser*>(self);
    parser->guarded([&] { parser->handler.end(localName(name)); });
}

void XmlParser::onText(void* self, const char* text, int length)
{
    auto* parser = static_cast<XmlParser*>(self);
    parser->guarded([&] { parser->handler.text(std::string_view(text, static_cast<std::size_t>(length))); });
}

void XmlParser::onDoctype(void* self, const char* /*name*/, const char* /*system*/, const char* /*pub*/,
                          int /*internal*/)
{
    auto* parser = static_cast<XmlParser*>(self);
    // Only flagged here; parse turns it into the refusal once XML_Parse returns.
    parser->doctype = true;
    expat().XML_StopParser(parser->parser, XML_FALSE);
}

void XmlParser::parse(const char* bytes, std::size_t size, bool last)
{
    while (size > 0 || last) {
        // XML_Parse takes an int length, so a larger piece goes in steps of at most INT_MAX/2.
        // Only the step ending the final call is marked final. finish's empty final call makes
        // exactly one XML_Parse and then leaves through the break.
        const std::size_t step = std::min<std::size_t>(size, INT_MAX / 2);
        const bool end = last && step == size;
        const XML_Status status = expat().XML_Parse(parser, bytes, static_cast<int>(step), end ? XML_TRUE : XML_FALSE);
        // Checked in this order: the handler's exception, then a DOCTYPE, then expat's own error.
        if (failure)
            std::rethrow_exception(failure);
        if (doctype)
            throw OpenError(shown + " is refused: its part " + part +
                            " declares a document type, which a workbook never does");
        if (status != XML_STATUS_OK)
            throw OpenError(shown + " is a damaged workbook: its part " + part + " is not well-formed XML (line " +
                            std::to_string(expat().XML_GetCurrentLineNumber(parser)) + ": " +
                            expat().XML_ErrorString(expat().XML_GetErrorCode(parser)) + ")");
        bytes += step;
        size -= step;
        if (end)
            break;
    }
}

void XmlParser::feed(std::string_view piece)
{
    parse(piece.data(), piece.size(), false);
}

void XmlParser::finish()
{
    // An empty final call lets expat report a document that ends before its elements close.
    parse(nullptr, 0, true);
}

}  // namespace tabvane::workbook
