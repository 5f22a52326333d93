#pragma once

#include <cstddef>
#include <string_view>

class QsciScintillaBase;

// A Scintilla document filled away from the window: made by an editor on
// the window's thread, filled on any one thread (its text, line ends and
// styles room), and shown by the pane in one step. The editor component
// allocates and scans the whole text as it goes in, which for a large page
// takes seconds; done here, the window's thread only shows the result.
class DocumentLoader {
public:
    DocumentLoader() = default;
    // A new, empty document, asked of `editor` on the window's thread.
    explicit DocumentLoader(QsciScintillaBase& editor);
    ~DocumentLoader();
    DocumentLoader(DocumentLoader&& other) noexcept;
    DocumentLoader& operator=(DocumentLoader&& other) noexcept;
    DocumentLoader(const DocumentLoader&) = delete;
    DocumentLoader& operator=(const DocumentLoader&) = delete;

    // Appends `text`. Throws std::bad_alloc when the document cannot hold it.
    void add(std::string_view text);

    // The document, for the editor's SCI_SETDOCPOINTER; held until this
    // goes (the editor that shows it holds it too).
    void* document() const;

private:
    // The loader interface of the editor component (its ILoader), as its
    // documentation gives it: released, given text, turned into the document.
    class Loader {
    public:
        virtual int Release() = 0;
        virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
        virtual void* ConvertToDocument() = 0;

    protected:
        ~Loader() = default;
    };

    Loader* loader = nullptr;
};
