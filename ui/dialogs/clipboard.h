#pragma once

#include <QMimeData>

#include <memory>

// The desktop's clipboard, as the window's Edit commands use it; tests put
// a scripted one in its place.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // What it holds now; nullptr when nothing.
    virtual const QMimeData* contents() const = 0;
    virtual void setContents(std::unique_ptr<QMimeData> data) = 0;
};
