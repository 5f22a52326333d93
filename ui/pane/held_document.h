#pragma once

#include <Qsci/qsciscintillabase.h>

#include <utility>

// A reference to a Scintilla document, kept while it is not on show (the
// editor that shows a document holds one of its own). Released through the
// editor it came from, which outlives it.
class HeldDocument {
public:
    HeldDocument() = default;
    // The document `editor` shows now.
    explicit HeldDocument(QsciScintillaBase& editor)
        : editor(&editor), document(editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDOCPOINTER))
    {
        editor.SendScintilla(QsciScintillaBase::SCI_ADDREFDOCUMENT, 0UL, document);
    }
    ~HeldDocument() { release(); }
    HeldDocument(HeldDocument&& other) noexcept
        : editor(std::exchange(other.editor, nullptr)), document(std::exchange(other.document, nullptr))
    {
    }
    HeldDocument& operator=(HeldDocument&& other) noexcept
    {
        if (this != &other) {
            release();
            editor = std::exchange(other.editor, nullptr);
            document = std::exchange(other.document, nullptr);
        }
        return *this;
    }
    HeldDocument(const HeldDocument&) = delete;
    HeldDocument& operator=(const HeldDocument&) = delete;

    // Puts the document on show in its editor again (the editor takes a
    // reference of its own).
    void show() const { editor->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, document); }

private:
    void release()
    {
        if (document != nullptr)
            editor->SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, document);
        document = nullptr;
    }

    QsciScintillaBase* editor = nullptr;
    void* document = nullptr;
};
