/*
 * Holds one table of object names with their tooltip and screen-reader name, and applies it to the
 * widgets under a window that carry those names. The texts are marked with QT_TRANSLATE_NOOP, so
 * translation tools find them while the table stores the source text; describeControls translates
 * each in the "Controls" context as it sets it. A name not found under the window is skipped, so
 * the table may list controls a given window lacks.
 */
#include "window/control_texts.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

struct ControlText {
    // Matched against objectName by findChild, so it must equal the name the control was given,
    // such as "currcol" for ColumnPanel's column selector.
    const char* name;  // the control's object name
    const char* toolTip;  // none: the control keeps its own
    // Every entry below gives one, since describeControls passes it to translate without a null
    // check.
    const char* accessibleName;
};

// bcol's null tooltip leaves ColourField's own, which that field sets to the refusal reason or its
// usage text.
constexpr ControlText kControlTexts[] = {
    {"Button1", QT_TRANSLATE_NOOP("Controls", "Write the page from the table and these settings into the pane"),
     QT_TRANSLATE_NOOP("Controls", "Create HTML")},
    {"bcol", nullptr, QT_TRANSLATE_NOOP("Controls", "Background colour")},
    {"bcolButton", QT_TRANSLATE_NOOP("Controls", "Choose the page's background colour"),
     QT_TRANSLATE_NOOP("Controls", "Choose background colour")},
    {"hleft", QT_TRANSLATE_NOOP("Controls", "Place the table at the left of the page"),
     QT_TRANSLATE_NOOP("Controls", "Page alignment left")},
    {"hcenter", QT_TRANSLATE_NOOP("Controls", "Place the table in the middle of the page"),
     QT_TRANSLATE_NOOP("Controls", "Page alignment center")},
    {"hright", QT_TRANSLATE_NOOP("Controls", "Place the table at the right of the page"),
     QT_TRANSLATE_NOOP("Controls", "Page alignment right")},
    {"border", QT_TRANSLATE_NOOP("Controls", "Draw a border around the table and its cells"),
     QT_TRANSLATE_NOOP("Controls", "Table border")},
    {"currcol",
     QT_TRANSLATE_NOOP("Controls", "The column whose look this panel shows; the arrow keys move through them"),
     QT_TRANSLATE_NOOP("Controls", "Column")},
    {"venster", QT_TRANSLATE_NOOP("Controls", "Align the column's cells left"),
     QT_TRANSLATE_NOOP("Controls", "Column alignment left")},
    {"mitten", QT_TRANSLATE_NOOP("Controls", "Center the column's cells"),
     QT_TRANSLATE_NOOP("Controls", "Column alignment center")},
    {"hoger", QT_TRANSLATE_NOOP("Controls", "Align the column's cells right"),
     QT_TRANSLATE_NOOP("Controls", "Column alignment right")},
    {"knapp", QT_TRANSLATE_NOOP("Controls", "Choose the column's font"), QT_TRANSLATE_NOOP("Controls", "Column font")},
    {"funtsize", QT_TRANSLATE_NOOP("Controls", "The column's size, in steps from the page's text size"),
     QT_TRANSLATE_NOOP("Controls", "Column size step")},
    {"bold", QT_TRANSLATE_NOOP("Controls", "Show the column in bold"), QT_TRANSLATE_NOOP("Controls", "Column bold")},
    {"italic", QT_TRANSLATE_NOOP("Controls", "Show the column in italics"),
     QT_TRANSLATE_NOOP("Controls", "Column italic")},
    {"numberButton", QT_TRANSLATE_NOOP("Controls", "Choose how the column's numbers are written"),
     QT_TRANSLATE_NOOP("Controls", "Column number format")},
    {"totalBox", QT_TRANSLATE_NOOP("Controls", "Sum the column in the modern page's footer"),
     QT_TRANSLATE_NOOP("Controls", "Column total")},
    {"tabellhtm", QT_TRANSLATE_NOOP("Controls", "The page's HTML; edit it here before you save it"),
     QT_TRANSLATE_NOOP("Controls", "Page HTML")},
    {"tableGrid", QT_TRANSLATE_NOOP("Controls", "The loaded table; click a column's header to edit its look"),
     QT_TRANSLATE_NOOP("Controls", "Table")},
    {"views", QT_TRANSLATE_NOOP("Controls", "The page's HTML, and the loaded table"),
     QT_TRANSLATE_NOOP("Controls", "HTML and table")},
    {"preview", QT_TRANSLATE_NOOP("Controls", "The page as a browser shows it"),
     QT_TRANSLATE_NOOP("Controls", "Preview")},
};

}  // namespace

void describeControls(QWidget& window)
{
    for (const ControlText& text : kControlTexts) {
        // findChild searches all descendants, so a control inside a group box or panel is found
        // too; where two share a name, only the one found gets the texts.
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(text.name));
        if (control == nullptr)
            continue;
        if (text.toolTip != nullptr)
            control->setToolTip(QCoreApplication::translate("Controls", text.toolTip));
        // translate looks up the same context and source text the macro marked, and returns the
        // source text when no translation is loaded.
        control->setAccessibleName(QCoreApplication::translate("Controls", text.accessibleName));
    }
}
