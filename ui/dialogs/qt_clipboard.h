/*
 * Overrides both Clipboard members; the QMimeData that contents() returns stays owned by the
 * clipboard.
 */
#pragma once

#include "dialogs/clipboard.h"

// The application's clipboard (QGuiApplication::clipboard()).
class QtClipboard : public Clipboard {
public:
    const QMimeData* contents() const override;
    void setContents(std::unique_ptr<QMimeData> data) override;
};
