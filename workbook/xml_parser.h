#pragma once

#include <exception>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace tabvane::workbook {

// What a streamed XML part tells its reader. A workbook's parts are read by
// local names alone, so names come without their prefix ("x:c" as "c") and
// the parser binds no namespaces (that would cost a fifth of its time);
// attributes come as expat gives them (name, value, ..., null), prefixes
// kept: look them up with attribute().
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void start(std::string_view name, const char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;

protected:
    XmlHandler() = default;
    XmlHandler(const XmlHandler&) = default;
    XmlHandler& operator=(const XmlHandler&) = default;
};

// The value of the attribute of local name `name` ("id" finds "r:id"),
// namespace declarations left out; empty when it is missing.
std::string_view attribute(const char** attributes, std::string_view name);

// The local part of a name "prefix:local".
std::string_view localName(const char* name);

// A streaming parser (expat) for one part of a workbook. A workbook's parts
// never declare a document type, so any DOCTYPE is refused: no entity is
// declared, expanded or fetched. Throws OpenError naming the file and the
// part for XML that is not well formed.
class XmlParser {
public:
    XmlParser(XmlHandler& handler, std::string shown, std::string part);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    void feed(std::string_view piece);
    void finish();

private:
    static void onStart(void* self, const char* name, const char** attributes);
    static void onEnd(void* self, const char* name);
    static void onText(void* self, const char* text, int length);
    static void onDoctype(void* self, const char* name, const char* system, const char* pub, int internal);
    template <class Work>
    void guarded(Work&& work);
    void parse(const char* bytes, std::size_t size, bool last);

    XmlHandler& handler;
    XML_ParserStruct* parser;
    std::string shown;
    std::string part;
    std::exception_ptr failure;
    bool doctype = false;
};

}  // namespace tabvane::workbook
