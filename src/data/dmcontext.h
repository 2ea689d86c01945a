#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace orvik {

class Dataset;
class TDMKursplanerLink;

// What the year-group data module needs of the rest of the program: the
// open year group, the pupil filter, the current time point, settings, the
// one-pupil check of the check data module and the questions to the user.
// The year-group lifecycle implements it; tests give their own.
class TDMContext {
public:
    virtual ~TDMContext() = default;

    // ---- the open year group
    virtual QSqlDatabase connectionJahrgangDB() = 0;
    // Number of the year group (e.g. 1612).
    virtual int AktJahrgang() = 0;
    // Current time point (a ZeitPunkte value).
    virtual int AktZeitpunkt() = 0;
    virtual bool istJahrgang2019Ab2018() = 0;
    // A SchulArten value.
    virtual int GetSchulart() { return 0; }

    // ---- pupil filter
    virtual bool SchuelerFilterGesetzt() { return false; }
    virtual bool IsSchuelerInFilter(const QString& schuelerNr) = 0;

    // ---- settings (year-group store unless noted)
    virtual bool DirekteUeberp() { return true; }
    virtual int StandardMdlVZ() { return 30; }
    virtual bool Fremdsprache9Wahl() { return true; }
    virtual int BelBeruecksichtigung() { return 0; }
    virtual QString AVStandard() { return {}; }
    virtual QString SVStandard() { return {}; }
    // Base store.
    virtual bool KWFuerPKurseErzeugen() { return false; }
    virtual QString SchulBez1() { return {}; }
    virtual QString SchulBez2() { return {}; }

    // ---- check data module
    // The one-pupil check after a post (no valence optimisation, 0 courses).
    virtual void EinSchuelerCheck(const QString& schuelerNr) = 0;
    // True when course planning concerns the E-phase courses.
    virtual bool PlanungFuerVS() { const int zp = AktZeitpunkt(); return zp < 5 || zp == 8 || zp == 9; }
    // Refreshes the check data module's copy of the table (when open).
    virtual void RefreshCheckTable(const QString& /*table*/) {}
    // Broadcasts 2035.
    virtual void AktualisiereSchuelerData() {}

    // ---- course planner (active while it mirrors edits)
    virtual bool KursplanerAktiv() { return false; }
    // Pupil numbers of the planner's participants of a course (planner active).
    virtual QStringList KursTeilnehmer(const QString& /*kursKuerzel*/) { return {}; }
    // The link that loads, checks, mirrors and writes back (null: no planner).
    virtual TDMKursplanerLink* KursplanerLink() { return nullptr; }
    // The year group's exclusive lock (TInfoDM) around the planner.
    virtual void ExklusivZugriff() {}
    virtual void KeinExklusivZugriff() {}
    // Broadcasts a planner notification (2054, 2055, 2056, 2064) to every
    // component from the last to the first; a receiver may raise to refuse.
    virtual void SendeKWNachricht(int /*code*/) {}
    // Year setting "AutomatischKWAktivieren".
    virtual bool AutomatischKWAktivieren() { return false; }
    // After the close of a year group: the next open logs the user in again.
    virtual void LoginZuruecksetzen() {}

    // ---- lookup lists of the global data module (ID, Bezeichnung); null: none
    virtual Dataset* GlobalLookupTable(const QString& /*name*/) { return nullptr; }
    // Long course-type text.
    virtual QString KTTextLang(int kursTyp);
    // Adapts the exam subjects to a new regulation.
    virtual void FitPKursToVOGO(const QString& /*schuelerNr*/, int /*schwerpunkt*/, int /*vogo*/) {}

    // ---- activity log (kind logDataset; aktion a TLogAktion value)
    virtual void LogActivity(int /*aktion*/, const QString& /*wert*/, const QString& /*text*/) {}

    // ---- the user
    // "Wollen Sie einen neuen Datensatz anfügen?" -> true for Yes.
    virtual bool FrageNeuerDatensatz() = 0;
    // The window "Schüler löschen": 0 delete, 1 archive and delete, 2 cancel.
    virtual int FrageSchuelerLoeschen() = 0;
    // A Yes/No question; true for Yes.
    virtual bool Frage(const QString& text) = 0;
    virtual void Information(const QString& text) = 0;
    // Moves the pupil into the archive (before deleting).
    virtual void SchuelerToAblage(const QString& schuelerNr) = 0;
    // A top-most warning box with an empty caption.
    virtual void Warnung(const QString& text) { Information(text); }
    // Sends a command (2125..2129) synchronously to the main window with a
    // text (pupil number, course abbreviation) and a number (choice id).
    virtual void SendeHauptfenster(int /*command*/, const QString& /*text*/, int /*param*/) {}

    // ---- sessions and the KolViS link
    // LoggedInUserID of the login state.
    virtual int LoggedInUserID() { return 0; }
    // This computer's IPv4 address in dotted form.
    virtual QString LocalIPAddress();
    // General settings of the base store (TInfoDM.GetAllgInfoBoolean).
    virtual bool GetAllgInfoBoolean(const QString& /*key*/, bool def) { return def; }
    virtual void SetAllgInfoBoolean(const QString& /*key*/, bool /*value*/) {}
    // The connection of the KolViS database (invalid: none configured).
    virtual QSqlDatabase connectionKolvisDB() { return {}; }
    // Names of the KolViS and of the open year group's database.
    virtual QString KolvisDBName() { return {}; }
    virtual QString JahrgangDBName() { return connectionJahrgangDB().databaseName(); }
    // Connects the object-persistence layer on the KolViS database.
    virtual void tiopfConnect() {}
};

} // namespace orvik
