#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

// File > Recent Files: the last files opened, newest first, at most
// kRecentFiles of them; choosing one asks the window to open it.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kRecentFiles = 8;

    explicit RecentFiles(QMenu* menu);

    const QStringList& files() const { return names; }
    void setFiles(const QStringList& files);
    // A file opened: it goes to the top.
    void add(const QString& name);
    // A file that could not be opened leaves the list.
    void remove(const QString& name);

signals:
    void chosen(const QString& name);

private:
    void show();

    QMenu* menu;
    QStringList names;
};
