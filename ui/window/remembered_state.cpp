/*
 * Maps RememberedState to and from QSettings keys under window/, folders/ and format/, plus
 * recentFiles. Reading goes through flag and text, which turn a missing or wrongly typed value
 * into the first start's default rather than failing. The page kind is kept as its word in
 * kFormatWords. Writing ends in a sync. userSettings looks at the settings file without waiting
 * before QSettings opens it.
 */
#include "window/remembered_state.h"

#include "base/errors.h"
#include "io/open_file.h"
#include "page/setting_words.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {

// A value counts as true only when it converts to bool and reads as the text "true". Any other
// present value, such as "yes" or "1", gives false, and only an absent key gives missing.
bool flag(const QSettings& settings, const QString& key, bool missing = false)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return missing;
    return value.canConvert<bool>() && value.toString() == QLatin1String("true");
}

// Only a string value is taken; any other type, a list for one, gives empty.
QString text(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

}  // namespace

RememberedState readRememberedState(const QSettings& settings)
{
    RememberedState state;
    state.geometry = settings.value(QStringLiteral("window/geometry")).toByteArray();
    state.preview = flag(settings, QStringLiteral("window/preview"));
    // When absent, automatic updating stays on, as in RememberedState; preview defaults to off.
    state.updateAutomatically = flag(settings, QStringLiteral("window/updateAutomatically"), true);
    state.splitter = settings.value(QStringLiteral("window/splitter")).toByteArray();
    state.openFolder = text(settings, QStringLiteral("folders/open"));
    state.saveFolder = text(settings, QStringLiteral("folders/save"));
    tabvane::PageFormat& format = state.format;
    // A word missing from kFormatWords, or no word at all, falls back to index 0.
    const auto kind =
        tabvane::wordIndex(tabvane::kFormatWords, text(settings, QStringLiteral("format/page")).toStdString());
    format.kind = static_cast<tabvane::PageKind>(kind.value_or(0));
    format.header = flag(settings, QStringLiteral("format/header"));
    format.striped = flag(settings, QStringLiteral("format/striped"));
    format.fragment = flag(settings, QStringLiteral("format/tableOnly"));
    format.numbersRight = flag(settings, QStringLiteral("format/numbersRight"));
    format.caption = text(settings, QStringLiteral("format/caption")).toStdString();
    format.sticky = flag(settings, QStringLiteral("format/sticky"));
    format.stickyColumn = flag(settings, QStringLiteral("format/stickyColumn"));
    format.rowHeader = flag(settings, QStringLiteral("format/rowHeader"));
    format.links = flag(settings, QStringLiteral("format/links"));
    format.interactive = flag(settings, QStringLiteral("format/interactive"));
    format.lang = text(settings, QStringLiteral("format/lang")).toStdString();
    const QVariant recent = settings.value(QStringLiteral("recentFiles"));
    // A value that cannot become a string list leaves the list empty. Repeats and empty names are
    // left for RecentFiles::setFiles to drop.
    if (recent.canConvert<QStringList>())
        state.recentFiles = recent.toStringList();
    return state;
}

void writeRememberedState(QSettings& settings, const RememberedState& state)
{
    settings.setValue(QStringLiteral("window/geometry"), state.geometry);
    settings.setValue(QStringLiteral("window/preview"), state.preview);
    settings.setValue(QStringLiteral("window/updateAutomatically"), state.updateAutomatically);
    settings.setValue(QStringLiteral("window/splitter"), state.splitter);
    settings.setValue(QStringLiteral("folders/open"), state.openFolder);
    settings.setValue(QStringLiteral("folders/save"), state.saveFolder);
    const tabvane::PageFormat& format = state.format;
    // The kind indexes kFormatWords, the same table wordIndex searches on reading, so the word
    // written reads back as the same kind.
    const std::string_view kind = tabvane::kFormatWords[static_cast<std::size_t>(format.kind)];
    settings.setValue(QStringLiteral("format/page"),
                      QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size())));
    settings.setValue(QStringLiteral("format/header"), format.header);
    settings.setValue(QStringLiteral("format/striped"), format.striped);
    settings.setValue(QStringLiteral("format/tableOnly"), format.fragment);
    settings.setValue(QStringLiteral("format/numbersRight"), format.numbersRight);
    settings.setValue(QStringLiteral("format/caption"), QString::fromStdString(format.caption));
    settings.setValue(QStringLiteral("format/sticky"), format.sticky);
    settings.setValue(QStringLiteral("format/stickyColumn"), format.stickyColumn);
    settings.setValue(QStringLiteral("format/rowHeader"), format.rowHeader);
    settings.setValue(QStringLiteral("format/links"), format.links);
    settings.setValue(QStringLiteral("format/interactive"), format.interactive);
    settings.setValue(QStringLiteral("format/lang"), QString::fromStdString(format.lang));
    settings.setValue(QStringLiteral("recentFiles"), state.recentFiles);
    // sync writes the values out now rather than at some later point.
    settings.sync();
}

std::unique_ptr<QSettings> userSettings()
{
    // QSettings reads its file as it is made, and would wait for good on a
    // pipe: the file is looked at first, without waiting.
    const std::string path = QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                               QStringLiteral("/tabvane/tabvane.conf"))
                                 .toStdString();
    std::optional<tabvane::io::OpenedFile> file;
    try {
        file = tabvane::io::openWithoutWaiting(path);
    } catch (const tabvane::OpenError&) {
        // Not there yet, or unreadable: QSettings starts afresh.
    }
    // Something there that is not a regular file, such as a folder or a pipe, is refused.
    // refuseNotRegular throws, so QSettings is never made for it.
    if (file && !file->regular())
        tabvane::io::refuseNotRegular(path);
    // The opened file only served the check; QSettings opens its own by scope and names.
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("tabvane"), QStringLiteral("tabvane"));
}
