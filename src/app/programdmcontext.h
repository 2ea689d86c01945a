#pragma once

#include "data/dmcontext.h"
#include "kwladeanzeige.h"
#include "platform/ui/fortschrittanzeige.h"
#include "plannerlink/kwlink.h"

#include <functional>

namespace orvik {

// The year-group data module's view of the running program: the global data
// module (connection, year group, filter, lookups), the settings store, the
// archive and the user's answers in message boxes. The one-pupil check and
// the check module's table refresh go to hooks the check module fills.
class TProgramDMContext : public TDMContext {
public:
    // The questions to the user; each defaults to a message box.
    struct Fragen {
        std::function<bool()> neuerDatensatz;
        // 0 delete, 1 archive and delete, 2 cancel
        std::function<int()> schuelerLoeschen;
        std::function<bool(const QString&)> frage;
        std::function<void(const QString&)> information;
        std::function<void(const QString&)> warnung;
    };
    // The check module's services (empty: nothing happens).
    struct Pruefung {
        std::function<void(const QString& schuelerNr)> einSchuelerCheck;
        std::function<void(const QString& table)> refreshCheckTable;
    };

    static const char* const NeuerDatensatzFrage;
    static const char* const LoeschenTitel;
    static const char* const LoeschenWarnung;
    static const char* const LoeschenFrage;
    static const char* const LoeschenEndgueltig;
    static const char* const LoeschenAblage;
    static const char* const LoeschenAbbrechen;

    explicit TProgramDMContext(Fragen fragen = {});

    Pruefung pruefung;

    QSqlDatabase connectionJahrgangDB() override;
    int AktJahrgang() override;
    int AktZeitpunkt() override;
    bool istJahrgang2019Ab2018() override;
    int GetSchulart() override;

    bool SchuelerFilterGesetzt() override;
    bool IsSchuelerInFilter(const QString& schuelerNr) override;

    bool DirekteUeberp() override;
    int StandardMdlVZ() override;
    bool Fremdsprache9Wahl() override;
    int BelBeruecksichtigung() override;
    QString AVStandard() override;
    QString SVStandard() override;
    bool KWFuerPKurseErzeugen() override;
    QString SchulBez1() override;
    QString SchulBez2() override;

    void EinSchuelerCheck(const QString& schuelerNr) override;
    void RefreshCheckTable(const QString& table) override;
    void AktualisiereSchuelerData() override;

    Dataset* GlobalLookupTable(const QString& name) override;
    QString KTTextLang(int kursTyp) override;
    void FitPKursToVOGO(const QString& schuelerNr, int schwerpunkt, int vogo) override;

    void LogActivity(int aktion, const QString& wert, const QString& text) override;

    void Warnung(const QString& text) override;
    void SendeHauptfenster(int command, const QString& text, int param) override;
    int LoggedInUserID() override;
    bool GetAllgInfoBoolean(const QString& key, bool def) override;
    void SetAllgInfoBoolean(const QString& key, bool value) override;
    QSqlDatabase connectionKolvisDB() override;
    QString KolvisDBName() override;
    QString JahrgangDBName() override;
    void tiopfConnect() override;
    bool PlanungFuerVS() override;

    TDMKursplanerLink* KursplanerLink() override { return &m_kwLink; }
    void ExklusivZugriff() override;
    void KeinExklusivZugriff() override;
    void SendeKWNachricht(int code) override;
    bool AutomatischKWAktivieren() override;

    bool FrageNeuerDatensatz() override;
    int FrageSchuelerLoeschen() override;
    bool Frage(const QString& text) override;
    void Information(const QString& text) override;
    void SchuelerToAblage(const QString& schuelerNr) override;

    // The load's progress window and its list of repaired values.
    TKWLadeAnzeige& KWLadeAnzeige() { return m_kwLade; }

private:
    Fragen m_fragen;
    TKWLadeAnzeige m_kwLade;
    // the program's one error list as it is at each call
    TFehlerBerichtSammler m_kwFehler;
    TKWLink m_kwLink;
};

} // namespace orvik
