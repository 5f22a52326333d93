#pragma once

#include "dialogs.h"

#include <QDialog>

#include <deque>
#include <vector>

// Answers the program's dialogs from a script and records what was asked.
class ScriptedDialogs : public Dialogs {
public:
    struct ShownError {
        QString text;
        QString caption;
        bool mouseGrabbed;
    };

    std::deque<std::optional<FileChoice>> fileAnswers;
    std::vector<FileDialogSetup> fileRequests;
    std::deque<std::optional<QFont>> fontAnswers;
    std::vector<QFont> fontRequests;
    std::vector<ShownError> errors;
    std::vector<QDialog*> modals;

    void answerFile(const QString& name, int filterIndex = 0) { fileAnswers.push_back(FileChoice{name, filterIndex}); }
    void cancelFile() { fileAnswers.push_back(std::nullopt); }

    std::optional<FileChoice> chooseFile(QWidget*, const FileDialogSetup& setup) override
    {
        fileRequests.push_back(setup);
        return next(fileAnswers);
    }

    std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override
    {
        fontRequests.push_back(initial);
        return next(fontAnswers);
    }

    void showError(QWidget*, const QString& text, const QString& caption) override
    {
        errors.push_back({text, caption, QWidget::mouseGrabber() != nullptr});
    }

    // Shows the dialog without a nested loop; the test closes it.
    void runModal(QDialog& dialog) override
    {
        modals.push_back(&dialog);
        dialog.show();
    }

private:
    // The next scripted answer; Cancel when the script has run out.
    template <class T>
    static std::optional<T> next(std::deque<std::optional<T>>& answers)
    {
        if (answers.empty() || !answers.front()) {
            if (!answers.empty())
                answers.pop_front();
            return std::nullopt;
        }
        T value = *answers.front();
        answers.pop_front();
        return value;
    }
};
