#pragma once

#include <QString>

#include <functional>

class Dialogs;

// Runs a command and reports any failure as the program's default handler
// does: the mouse grab is released and a stop box shows the message with
// "." appended, captioned with the program's title. The program goes on.
class CommandGuard {
public:
    CommandGuard(Dialogs& dialogs, QString title) : dialogs(dialogs), title(std::move(title)) {}

    void run(const std::function<void()>& command) const;

    // A slot that runs `handler` on `receiver` under the guard.
    template <class Receiver>
    auto operator()(Receiver* receiver, void (Receiver::*handler)()) const
    {
        return [this, receiver, handler] { run([=] { (receiver->*handler)(); }); };
    }

private:
    Dialogs& dialogs;
    QString title;
};
