#pragma once

#include <QApplication>

#include <exception>

namespace orvik {

// The application object: every error that reaches the message loop goes to
// the application-wide handler of the main window; the rule engine's check
// errors are not shown there (their callers report them).
class TOrvikApplication : public QApplication {
    Q_OBJECT
public:
    TOrvikApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The handler for one caught error (also for tests).
    static void HandleException(const std::exception& e);
    // An error that is no exception object of ours.
    static void HandleUnknownException();

    // Qt's own texts in German (buttons, file and colour dialogs, context
    // menus) and German number and date names; false when the translation
    // file is missing.
    static bool InstallGermanTranslations();
};

} // namespace orvik
