/*
 * Repairs fixed layouts for the font and style in use. fitTextControls widens text controls whose
 * size hint outgrows their width. separateControls pulls children inside group-box frames, growing
 * a box downward when needed, and moves overlapping children apart, repeating for at most four
 * passes while anything moves. groupBoxContents asks the style for a box's free area.
 */
#include "window/fit_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

void widen(QWidget* widget)
{
    // Only grows: a control already as wide as its hint keeps its width, and its height is
    // untouched.
    const int wanted = widget->sizeHint().width();
    if (wanted > widget->width())
        widget->resize(wanted, widget->height());
}

}  // namespace

void fitTextControls(QWidget* root)
{
    for (QCheckBox* box : root->findChildren<QCheckBox*>())
        widen(box);
    for (QRadioButton* button : root->findChildren<QRadioButton*>())
        widen(button);
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // A word-wrapped label is left as laid out; only a single-line label is widened to its
        // hint.
        if (!label->wordWrap())
            widen(label);
    }
}

QRect groupBoxContents(const QGroupBox& box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    // Title, frame and label are filled in so the style leaves room for the title's height.
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = box.alignment();
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &box);
}

namespace {

QList<QWidget*> visibleChildren(QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Hidden widgets and separate windows are left out, as they take no room in the parent.
        if (child != nullptr && !child->isWindow() && !child->isHidden())
            children.append(child);
    }
    return children;
}

// One pass over `parent`'s children; true when something moved.
bool separateChildren(QWidget* parent)
{
    bool moved = false;
    const QList<QWidget*> children = visibleChildren(parent);
    if (auto* box = qobject_cast<QGroupBox*>(parent)) {
        const QRect contents = groupBoxContents(*box);
        for (QWidget* child : children) {
            QRect place = child->geometry();
            if (place.top() < contents.top())
                place.moveTop(contents.top());
            // A control sticking out on the right is pulled left, but not so its left passes the
            // contents' left. With contents 10..109 and a 150-wide control, moveRight(max(109,
            // 159)) puts it at 10..159, still sticking out.
            if (place.right() > contents.right())
                place.moveRight(qMax(contents.right(), contents.left() + place.width() - 1));
            if (place != child->geometry()) {
                child->setGeometry(place);
                moved = true;
            }
            // A group box grows to hold what it holds.
            if (place.bottom() > contents.bottom()) {
                // Grows by the overshoot: a bottom of 130 against a contents bottom of 120 adds 10
                // to the box's height.
                box->resize(box->width(), box->height() + place.bottom() - contents.bottom());
                moved = true;
            }
        }
    }
    // A later control that overlaps an earlier one moves right when they
    // share a row, down otherwise.
    for (int later = 0; later < children.size(); ++later) {
        for (int earlier = 0; earlier < later; ++earlier) {
            const QRect a = children[earlier]->geometry();
            QRect b = children[later]->geometry();
            if (!a.intersects(b))
                continue;
            // Same row when the tops differ by less than half the shorter height: tops 10 and 14
            // with heights 20 and 24 give 4 < 10.
            const bool sameRow = qAbs(a.top() - b.top()) < qMin(a.height(), b.height()) / 2;
            // A later control that starts left of the earlier one goes down even when they share a
            // row.
            if (sameRow && b.left() >= a.left())
                b.moveLeft(a.right() + 1);
            else
                b.moveTop(a.bottom() + 1);
            children[later]->setGeometry(b);
            moved = true;
        }
    }
    for (QWidget* child : children)
        moved = separateChildren(child) || moved;
    return moved;
}

}  // namespace

void separateControls(QWidget* root)
{
    // Moves can make new overlaps, so passes repeat, at most four, and stop as soon as one moves
    // nothing.
    for (int pass = 0; pass < 4 && separateChildren(root); ++pass) {}
}
