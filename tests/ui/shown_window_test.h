#pragma once

#include "fixture/window_fixture.h"
#include "temp_dir.h"

#include <QObject>

#include <memory>

// A test class whose every test gets a new window, shown, and a folder of
// its own; both go when the test ends.
class ShownWindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<WindowFixture> window;
    std::unique_ptr<TempDir> dir;

private slots:
    void init()
    {
        window = std::make_unique<WindowFixture>();
        window->form.show();
        dir = std::make_unique<TempDir>();
    }

    void cleanup()
    {
        window.reset();
        dir.reset();
    }
};
