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

    void setEnabled(bool enabled);
    // On, but waiting for Create Html over hand edits.
    bool paused() const { return on && handEdits; }

    // Something the page is made from changed: an update is due once the
    // changes of this turn of the event loop are all in.
    void changed();
    // The pane was edited by hand.
    void paneEdited();
    // A page was made (by hand or by an update): hand edits are gone. Both
    // also stop an update still due.
    void pageMade();

signals:
    // Make the page now.
    void due();
    // paused() changed.
    void pausedChanged(bool paused);

private:
    void setState(bool enabled, bool edited);

    QTimer timer;
    bool on = true;
    bool handEdits = false;
};
