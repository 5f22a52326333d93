/*
 * names holds the list, and every change ends in show, which rebuilds the menu and disables it
 * when empty. setFiles drops empty names and repeats and stops at kRecentFiles. add moves or puts
 * the name first through setFiles, so on a full list the last one falls off.
 */
#include "window/recent_files.h"

#include <QAction>
#include <QMenu>

RecentFiles::RecentFiles(QMenu* menu) : QObject(menu), menu(menu)
{
    menu->setObjectName(QStringLiteral("RecentFiles1"));
    show();
}

void RecentFiles::setFiles(const QStringList& files)
{
    names.clear();
    for (const QString& name : files) {
        if (!name.isEmpty() && !names.contains(name) && names.size() < kRecentFiles)
            names << name;
    }
    show();
}

void RecentFiles::add(const QString& name)
{
    QStringList files = names;
    files.removeAll(name);
    files.prepend(name);
    setFiles(files);
}

void RecentFiles::remove(const QString& name)
{
    names.removeAll(name);
    show();
}

void RecentFiles::show()
{
    menu->clear();
    for (int i = 0; i < names.size(); ++i) {
        // "&1 name": the number is the item's key.
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(names[i]).replace('&', "&&")));
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        const QString name = names[i];
        connect(item, &QAction::triggered, this, [this, name] { emit chosen(name); });
    }
    menu->setEnabled(!names.isEmpty());
}
