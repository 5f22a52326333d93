/*
 * Runs a command and catches std::exception and its subclasses, so a failing handler ends in an
 * error box rather than leaving the slot; any other throw passes on.
 */
#include "window/command_guard.h"

#include "dialogs/dialogs.h"

#include <QWidget>

#include <exception>
#include <new>

void CommandGuard::run(const std::function<void()>& command) const
{
    QString message;
    try {
        command();
        return;
    } catch (const std::bad_alloc&) {
        message = QStringLiteral("Out of memory");
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    // A grab held by the control that ran the command would keep the mouse from the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    dialogs.showError(nullptr, message + QLatin1Char('.'), title);
}
