#pragma once

#include "sink.h"

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <string_view>

class PageLexer;

// The editable output pane. It holds the document as bytes, exactly as
// written or edited: Enter inserts CR LF, wrapping is for the screen only,
// and Tab moves the focus on instead of inserting a TAB.
//
// Large documents stay fast: the text goes in a buffer at a time without
// change notifications, it is coloured in one pass, and documents with very
// many or very long lines are shown unwrapped (wrapping them would keep the
// program busy for many seconds).
class OutputPane : public QsciScintilla {
    Q_OBJECT
public:
    explicit OutputPane(QWidget* parent = nullptr);

    // Replaces the whole text with what `write` puts into the sink it is
    // handed; `size` is the number of bytes it will write. On any failure,
    // running out of memory too, the pane stays as it was.
    void setDocument(const std::function<void(tabvane::Sink&)>& write, std::size_t size);

    // Replaces the whole text in one step.
    void setBytes(std::string_view bytes);

    // The text as the pane holds it; valid until the next change.
    std::string_view bytes() const;

    // Documents with more lines than this, or a line longer than that, are
    // not wrapped.
    static constexpr long kWrapLineLimit = 100'000;
    static constexpr long kWrapLineLength = 100'000;

signals:
    // The whole text was replaced from code.
    void documentReplaced();
    // The user is changing the text (sent just before each change; the
    // pane sends no textChanged).
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void chooseWrapping();
    std::size_t longestLine() const;

    PageLexer* lexer;
    bool annotated = false;
};
