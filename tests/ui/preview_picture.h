#pragma once

#include "page_figures.h"
#include "preview/preview_pane.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QWebEngineView>

#include <string_view>

// A picture of the preview showing `page`, its browser's area `width` x
// `height`; null when the engine did not show it within a minute. Saved as
// NAME.png where TABVANE_PREVIEW_PICTURES names a folder, to look at.
inline QImage previewPicture(const QByteArray& page, int width, int height, const QString& name)
{
    PreviewPane preview;
    preview.resize(width + 4, height + 4);  // within the focus cue's room
    preview.show();
    QSignalSpy settled(&preview, &PreviewPane::settled);
    preview.showPage(std::string_view(page.constData(), static_cast<std::size_t>(page.size())));
    if (!settled.wait(60'000) || preview.view() == nullptr)
        return {};
    // Loaded is not yet drawn: the picture is taken once it shows more than
    // one colour and stays as it is.
    QImage picture;
    QImage before;
    const QDeadlineTimer deadline(30'000);
    do {
        QTest::qWait(100);
        before = picture;
        picture = preview.view()->grab().toImage();
    } while ((picture != before || !page_figures::hasTwoColours(picture)) && !deadline.hasExpired());
    if (const QByteArray dir = qgetenv("TABVANE_PREVIEW_PICTURES"); !dir.isEmpty())
        picture.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    return picture;
}
