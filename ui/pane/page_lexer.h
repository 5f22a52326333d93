#pragma once

#include <Qsci/qscilexercustom.h>

#include <QTimer>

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

    // Colours a new document: a small one at once, a large one in slices
    // while the window is idle, from its start on. What is shown before
    // then is coloured when it is drawn; a jump far ahead of the slices
    // colours only the lines it shows.
    void colourNewDocument();
    bool isColoured() const { return !slices.isActive(); }

    // A document that is no page (a Markdown table) is shown in the text's
    // style alone: its < and & mean nothing to a browser.
    void setPlain(bool on) { plain = on; }
    bool isPlain() const { return plain; }

    // How much is coloured at once, by a slice or for a jump.
    static constexpr long kSlice = 1L << 20;

    // How much of a line is drawn; the rest of a longer line is not. Every
    // key typed in a line costs Scintilla a layout of what is drawn of it.
    static constexpr std::size_t kShownLineLength = 30'000;

private:
    // Colours whole lines from the one holding `start` to past `end`, and
    // gives where it stopped (a line start).
    long colourLines(long start, long end);
    void colourSlice();
    void noteEdit(int position, int type, int length);

    QTimer slices;
    long colouredTo = 0;  // the document is coloured up to here, from its start
    bool watching = false;
    bool plain = false;
};
