#pragma once

#include <QList>
#include <QString>

#include <functional>

class QListWidget;
class QWidget;

namespace orvik {

class TFehlerBericht;
struct TKWPlanungsstandEintrag;

// What the planning-state dialogs need of the program: the year group's
// connection and state prefix, its create script, closing and reopening it
// and the planner's switch.
struct TKWPlanKontext {
    QString jahrgangVerbindung;
    QString prefix;
    QString createScript;
    // Throws when a window refuses the close.
    std::function<void()> schliessen;
    std::function<void()> oeffnen;
    std::function<bool()> kursplanerAktiv;
    std::function<void()> kursplanerAktivieren;
    // The error list of a load (default: the program's one list).
    std::function<TFehlerBericht*()> fehlerBericht;
    // The Yes/No question with No preselected (default: a message box).
    std::function<bool(const QString&)> frage;
};

// Closes the year group, runs the work and reopens it in every outcome,
// with the planner on again when it was; vorOeffnen runs just before the
// reopen. Returns the error texts (empty on success); a refused close
// runs no work.
QString MitGeschlossenemJahrgang(const TKWPlanKontext& ctx, const std::function<void()>& arbeit,
                                 const std::function<void()>& vorOeffnen = {});

// The Yes/No question of the context, with No preselected.
bool KWPlanFrage(const TKWPlanKontext& ctx, const QString& text, QWidget* parent);

// Fills the list with the states, each entry keeping its database name.
void FuelleKWPlanListe(QListWidget* lb, const QList<TKWPlanungsstandEintrag>& staende);
// Fills the list with the states on the server; an error is shown.
void FuelleKWPlanListe(const TKWPlanKontext& ctx, QListWidget* lb);
// The database of the selected entry; empty without a selection.
QString GewaehlterKWPlan(const QListWidget* lb);

} // namespace orvik
