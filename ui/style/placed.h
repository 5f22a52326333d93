#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

// Gives a control its name (the one tests and the window benchmark find it
// by) and, for a widget, its place in its parent, as laid out at 96 dpi.
template <class Widget>
Widget* placed(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

template <class Object>
Object* named(Object* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
