#pragma once

#include "page/page_format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// What the window keeps from one run to the next.
struct RememberedState {
    QByteArray geometry;  // size and place (QWidget::saveGeometry)
    bool preview = false;
    bool updateAutomatically = true;
    QByteArray splitter;  // the splitter's position (QSplitter::saveState)
    QString openFolder;
    QString saveFolder;
    tabvane::PageFormat format;
    QStringList recentFiles;
};

// The state in `settings`; a value that is missing or damaged gives the
// first start's.
RememberedState readRememberedState(const QSettings& settings);

void writeRememberedState(QSettings& settings, const RememberedState& state);

// The user's settings of the program: tabvane/tabvane.conf in the user's
// configuration folder ($XDG_CONFIG_HOME, or ~/.config). Throws OpenError
// when that is there and is not a regular file.
std::unique_ptr<QSettings> userSettings();
