#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvik {

// The message boxes of the server dialogs; tests replace the presenters.
class TServerDialogMessages {
public:
    using Warning = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    using Question = std::function<bool(QWidget* parent, const QString& text)>;

    static void warning(QWidget* parent, const QString& title, const QString& text);
    // Yes/No with the warning icon; true for Yes.
    static bool question(QWidget* parent, const QString& text);

    static void SetWarning(Warning w);
    static void SetQuestion(Question q);
};

} // namespace orvik
