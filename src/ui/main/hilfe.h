#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace orvik {

// The help beside the program: one HTML page per window in the folder
// "hilfe", named by the window's help name, shown in the desktop's browser.
class THilfe {
public:
    // Opens a page (the desktop's browser unless replaced, e.g. by tests).
    using Oeffner = std::function<void(const QUrl&)>;
    static void SetOeffner(Oeffner oeffner);
    // The folder of the pages; the program's folder + "/hilfe" unless set.
    static QString Verzeichnis();
    static void SetVerzeichnis(const QString& dir);
    // The file of a help name's page; the contents page when it has none.
    static QString Seite(const QString& name);
    static void Zeigen(const QString& name);
    // The page of a window (and the tab around its focused control).
    static void FensterHilfe(const QWidget* form, const QWidget* focused = nullptr);
    // The page that stands for one of the help files the entries name.
    static QString NameZuDatei(const QString& file);

    static const char* const Inhalt; // the contents page's name
};

} // namespace orvik
