#pragma once

#include "ui/main/hauptmenueregeln.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QTimer;
class QWidget;

namespace orvik {

class TKopfForm;

// The openers of the windows and commands the program has, registered under
// their menu entries, and what the menu state and the menu frame read from
// the data modules.
class TMenuOpeners {
public:
    static const char* const BeispielFehlerMessage;
    static const char* const HilfeFehlt;
    static const char* const FehlerMeldenMessage;

    // Registers the openers and gives the main window's menu its guard,
    // log and error handling.
    static void Installiere(TKopfForm& kopf);
    static void Registriere();

    // O, K, Z, S and the settings the rules read.
    static TMenueLage Lage();
    // TCheckDM.AssertUeberprueft with the accepted codes; false after a "no".
    static bool Guard(std::uint64_t codes);
    // The activity-log row of a menu command.
    static void Log(const QString& caption);

    // The exam-plan editor's form variable.
    static QPointer<QWidget>& PPEditor();

    // Creates the example year group (number given); false when the tables
    // could not be made. Replaceable for tests.
    static std::function<bool(int)>& BeispielErstellen();

    // Commands of the file menu.
    static void BeispielJahrgangOeffnen();
    static void JahrgangSchliessen();
    static void BenutzerAbmelden();
    static void MySQLAssistent(QWidget* owner);
    static void AlleDatenAktualisieren();
    static void RegistriereAbfrageEditor();
    static void DirekteUeberpruefung();
    // The web address of a menu entry (empty: none set).
    static QString WebAdresse(const QString& entry);
    // Opens a help file beside the program, or says it is missing.
    static void HilfeOeffnen(const QString& file);
    // The rights helpers of the hidden entries.
    static void FensterNamenAnzeigen();
    static void FensterInsRechtesystem();
    // The reconciliation window on the timer's tick (the timer is off).
    static void KolvisAbgleichZeigen(QTimer* timer);
    // Copies the chosen query files into the user query folder.
    static void AbfragenImportieren(const QStringList& files);

private:
    // the entries of one menu each
    static void RegistrierePruefungsplanEditor();
    static void RegistriereDatei();
    static void RegistriereBearbeiten();
    static void RegistrierePersonen();
    static void RegistriereUeberpruefen();
    static void RegistriereAbfragen();
    static void RegistriereAnsicht();
    static void RegistriereExtras();
    static void RegistriereImporte();
    static void RegistriereHilfe();
    static void RegistriereZeugnisse();
    static void RegistriereKurslisten();
    static void RegistrierePlanerUndExporte();
    static void RegistriereFilter();
};

} // namespace orvik
