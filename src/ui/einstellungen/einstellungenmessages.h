#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvik {

// The boxes, the folder chooser and the file manager of the settings
// dialogs; tests replace the presenters.
class TEinstellungenMessages {
public:
    // Yes/No, empty caption; true for Yes. `warnung`: warning icon, else the
    // question icon (the box stays on top).
    using Question = std::function<bool(QWidget* parent, const QString& text, bool warnung)>;
    // The chosen folder, empty when cancelled.
    using ChooseDirectory = std::function<QString(QWidget* parent, const QString& start)>;
    using OpenDirectory = std::function<void(const QString& path)>;

    static bool question(QWidget* parent, const QString& text, bool warnung);
    static QString chooseDirectory(QWidget* parent, const QString& start);
    static void openDirectory(const QString& path);

    static void SetQuestion(Question q);
    static void SetChooseDirectory(ChooseDirectory c);
    static void SetOpenDirectory(OpenDirectory o);
};

} // namespace orvik
