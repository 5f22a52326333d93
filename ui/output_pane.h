#pragma once

#include <Qsci/qsciscintilla.h>

#include <string>
#include <string_view>

// The editable output pane. It holds the document as bytes, exactly as
// written or edited: Enter inserts CR LF, wrapping is for the screen only,
// and Tab moves the focus on instead of inserting a TAB.
class OutputPane : public QsciScintilla {
    Q_OBJECT
public:
    explicit OutputPane(QWidget* parent = nullptr);

    // Replaces the whole text in one step.
    void setBytes(const std::string& bytes);

    // The text as the pane holds it; valid until the next change.
    std::string_view bytes() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
