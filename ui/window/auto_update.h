#pragma once

#include <QObject>
#include <QTimer>

// When the page makes itself again: after a change of the table or of
// anything it is made from, while Update Automatically is on. Edits made
// by hand in the pane pause it, since an update would replace them; the
// next page made (Create Html) lets it go on.
class AutoUpdate : public QObject {
    Q_OBJECT
public:
    explicit AutoUpdate(QObject* parent = nullptr);

    bool enabled() const { return on; }
    void setEnabled(bool enabled);
    bool paused() const { return handEdits; }

    // Something the page is made from changed: an update is due once the
    // changes of this turn of the event loop are all in.
    void changed();
    // The pane was edited by hand.
    void paneEdited();
    // A page was made (by hand or by an update): hand edits are gone.
    void pageMade();

signals:
    // Make the page now.
    void due();
    // The pause for hand edits began or ended.
    void pausedChanged(bool paused);

private:
    QTimer timer;
    bool on = true;
    bool handEdits = false;
};
