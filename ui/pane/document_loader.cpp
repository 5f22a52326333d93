#include "pane/document_loader.h"

#include <Qsci/qsciscintillabase.h>

#include <new>
#include <utility>

// Calls into the editor's loader go through the interface as declared here,
// whose type information is not the editor's own: the sanitizer's check of
// the dynamic type cannot match them, and is left out of these calls.
#define THROUGH_EDITOR_INTERFACE __attribute__((no_sanitize("vptr")))

DocumentLoader::DocumentLoader(QsciScintillaBase& editor)
{
    // Empty: room asked for up front would be allocated, and cleared, here
    // on the window's thread; the first text added makes room for itself.
    const long made = editor.SendScintilla(QsciScintillaBase::SCI_CREATELOADER, 0UL,
                                           static_cast<long>(QsciScintillaBase::SC_DOCUMENTOPTION_DEFAULT));
    loader = reinterpret_cast<Loader*>(made);  // NOLINT(performance-no-int-to-ptr): handed back as an integer
    if (loader == nullptr)
        throw std::bad_alloc();
}

THROUGH_EDITOR_INTERFACE DocumentLoader::~DocumentLoader()
{
    if (loader != nullptr)
        loader->Release();
}

DocumentLoader::DocumentLoader(DocumentLoader&& other) noexcept : loader(std::exchange(other.loader, nullptr))
{
}

THROUGH_EDITOR_INTERFACE DocumentLoader& DocumentLoader::operator=(DocumentLoader&& other) noexcept
{
    if (this != &other) {
        if (loader != nullptr)
            loader->Release();
        loader = std::exchange(other.loader, nullptr);
    }
    return *this;
}

THROUGH_EDITOR_INTERFACE void DocumentLoader::add(std::string_view text)
{
    if (!text.empty() && loader->AddData(text.data(), static_cast<std::ptrdiff_t>(text.size())) != 0)
        throw std::bad_alloc();
}

THROUGH_EDITOR_INTERFACE void* DocumentLoader::document() const
{
    return loader->ConvertToDocument();
}
