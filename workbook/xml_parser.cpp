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
    decltype(&XML_ParserCreate) parserCreate = library.function<decltype(XML_ParserCreate)>("XML_ParserCreate");
    decltype(&XML_ParserFree) parserFree = library.function<decltype(XML_ParserFree)>("XML_ParserFree");
    decltype(&XML_SetUserData) setUserData = library.function<decltype(XML_SetUserData)>("XML_SetUserData");
    decltype(&XML_SetElementHandler) setElementHandler =
        library.function<decltype(XML_SetElementHandler)>("XML_SetElementHandler");
    decltype(&XML_SetCharacterDataHandler) setCharacterDataHandler =
        library.function<decltype(XML_SetCharacterDataHandler)>("XML_SetCharacterDataHandler");
    decltype(&XML_SetStartDoctypeDeclHandler) setStartDoctypeDeclHandler =
        library.function<decltype(XML_SetStartDoctypeDeclHandler)>("XML_SetStartDoctypeDeclHandler");
    decltype(&XML_SetParamEntityParsing) setParamEntityParsing =
        library.function<decltype(XML_SetParamEntityParsing)>("XML_SetParamEntityParsing");
    decltype(&XML_StopParser) stopParser = library.function<decltype(XML_StopParser)>("XML_StopParser");
    decltype(&XML_Parse) parse = library.function<decltype(XML_Parse)>("XML_Parse");
    decltype(&XML_GetErrorCode) getErrorCode = library.function<decltype(XML_GetErrorCode)>("XML_GetErrorCode");
    decltype(&XML_GetCurrentLineNumber) getCurrentLineNumber =
        library.function<decltype(XML_GetCurrentLineNumber)>("XML_GetCurrentLineNumber");
    decltype(&XML_ErrorString) errorString = library.function<decltype(XML_ErrorString)>("XML_ErrorString");
};

const Expat& expat()
{
    static const Expat loaded;
    return loaded;
}

// Where the local part of a name "prefix:local" starts.
const char* localStart(const char* name)
{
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
    : handler(handler), parser(expat().parserCreate(nullptr)), shown(std::move(shown)), part(std::move(part))
{
    if (parser == nullptr)
        throw std::bad_alloc();
    expat().setUserData(parser, this);
    expat().setElementHandler(parser, &XmlParser::onStart, &XmlParser::onEnd);
    expat().setCharacterDataHandler(parser, &XmlParser::onText);
    expat().setStartDoctypeDeclHandler(parser, &XmlParser::onDoctype);
    expat().setParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlParser::~XmlParser()
{
    expat().parserFree(parser);
}

template <class Work>
void XmlParser::guarded(Work&& work)
{
    if (failure)
        return;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
        expat().stopParser(parser, XML_FALSE);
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
    parser->doctype = true;
    expat().stopParser(parser->parser, XML_FALSE);
}

void XmlParser::parse(const char* bytes, std::size_t size, bool last)
{
    while (size > 0 || last) {
        const std::size_t step = std::min<std::size_t>(size, INT_MAX / 2);
        const bool end = last && step == size;
        const XML_Status status = expat().parse(parser, bytes, static_cast<int>(step), end ? XML_TRUE : XML_FALSE);
        if (failure)
            std::rethrow_exception(failure);
        if (doctype)
            throw OpenError(shown + " is refused: its part " + part +
                            " declares a document type, which a workbook never does");
        if (status != XML_STATUS_OK)
            throw OpenError(shown + " is a damaged workbook: its part " + part + " is not well-formed XML (line " +
                            std::to_string(expat().getCurrentLineNumber(parser)) + ": " +
                            expat().errorString(expat().getErrorCode(parser)) + ")");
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
    parse(nullptr, 0, true);
}

}  // namespace tabvane::workbook
