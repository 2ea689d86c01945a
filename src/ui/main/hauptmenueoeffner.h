#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace orvik {

class TFormBase;

// What a menu entry runs, registered under the entry's (or its action's)
// name. The entry's kind in the menu table says which part is used: a
// window (created once into its form variable, restored, shown), a modal
// dialog (created, shown modally, released) or a plain command (reports
// and commands). An entry without an opener stays disabled.
struct TMenueOeffner {
    // window: the existing instance (the form variable) and the creation
    std::function<TFormBase*()> instanz;
    std::function<TFormBase*(QWidget* owner)> fenster;
    // modal dialog
    std::function<QDialog*(QWidget* owner)> dialog;
    // report or command
    std::function<void(QWidget* owner)> befehl;
    // a generated query entry: the query file it opens
    std::function<void(QWidget* owner, const QString& datei)> abfrage;
    // Runs before a window is created (only one optimiser window at a time, say).
    std::function<void()> vorDemErzeugen;
    // Runs before a window is shown (tab selection and the like).
    std::function<void(TFormBase*)> vorDemZeigen;
    // False keeps the entry disabled (an empty web address, say).
    std::function<bool()> verfuegbar;

    static TMenueOeffner Fenster(std::function<TFormBase*()> instanz, std::function<TFormBase*(QWidget*)> erzeugen);
    static TMenueOeffner Modal(std::function<QDialog*(QWidget*)> erzeugen);
    static TMenueOeffner Befehl(std::function<void(QWidget*)> befehl);
};

// The openers of the program, by entry or action name.
class THauptmenueOeffner {
public:
    static void Registriere(const QString& name, TMenueOeffner oeffner);
    static void Entferne(const QString& name);
    static void Leeren();
    // null when none is registered
    static const TMenueOeffner* Finde(const QString& name);
    // The opener of a table entry: its own, else its action's.
    static const TMenueOeffner* FuerEintrag(const QString& name);
    static QStringList Namen();
};

} // namespace orvik
