#pragma once

#include <Qsci/qscilexercustom.h>

// Colours the output pane's page as a browser reads it (see page_styles.h).
// It keeps the state at each line's end in Scintilla's line states, so that
// colouring can start again at any line, and colours a range in one pass
// with one call per chunk.
class PageLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit PageLexer(QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;

    void styleText(int start, int end) override;

    // Colours the whole document now, so that no jump has to wait for it.
    void styleAll();

    // How much of a line is drawn; the rest of a longer line is not.
    static constexpr std::size_t kShownLineLength = 100'000;
};
