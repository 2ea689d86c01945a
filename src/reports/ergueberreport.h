#pragma once

#include "reports/pruefungsliste.h"

#include <QHash>

#include <optional>

#include <memory>

namespace orvik {

class SqlDataset;
class TAbiQuery;
class TFehlerSammler;
class TTmpTable;

// The six overviews of the exam results: one row of Tab per listed pupil
// with the results of every exam subject, and the pupil's Status row
// rebuilt whenever the report moves to another Tab row. One template
// serves all six lists and reads "ReportName".
class TErgUebersReport : public TPruefungsListe {
    Q_OBJECT
public:
    enum Liste {
        BestandenListe,
        NichtBestandenListe,
        PFachUebersichtListe,
        ZweitePKKonferenzListe,
        DrittePKKonferenzListe,
        MindestpunktzahlListe
    };
    static QString ReportName(Liste liste);
    static QString Ueberschrift(Liste liste);

    TErgUebersReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);
    ~TErgUebersReport() override;

    void DruckeBestandenListe(TFehlerSammler& fehler);
    void DruckeNichtBestandenListe(TFehlerSammler& fehler);
    void DruckePFachUebersichtListe(TFehlerSammler& fehler);
    void Drucke2tePKKonferenzListe(bool vorschlag, TFehlerSammler& fehler);
    void Drucke3tePKKonferenzListe(TFehlerSammler& fehler);
    void DruckeMindestPunktzahlListe(TFehlerSammler& fehler);

    // Fills Tab for the list (without showing); the error list gets a
    // line per pupil whose row failed.
    void BuildTable(Liste liste, bool vorschlag, TFehlerSammler& fehler);
    // Rebuilds Status for the pupil (false when not in the query).
    bool StatusFuer(const QString& schuelerNr);

    // Subjects, groups and teachers looked up in hash maps built once per
    // run (true) or by a locate in their tables for every lookup.
    bool HashSuche = true;

    TAbiQuery* SchuelerAbfrage = nullptr;
    TTmpTable& Tab() const { return *m_tab; }
    TTmpTable& Status() const { return *m_status; }

private:
    struct Lehrer {
        QString anrede, nachname, geschlecht;
    };
    void tabellenAnlegen();
    void drucke(Liste liste, bool vorschlag, TFehlerSammler& fehler);
    void zeileFuellen(Liste liste, bool vorschlag);
    void fachFuellen(int kennung, const QString& x);
    void infoFuellen(bool vogo2002);
    void klammernSetzen(bool vogo2002);
    void vorschlagSetzen(bool vorschlag, bool vogo2002);
    void mindestpunkteBereinigen(bool vogo2002);
    void striche(bool vogo2002);
    void nachschlagenVorbereiten();
    std::optional<Lehrer> lehrer(const QString& kuerzel);
    int kategorie(const QString& fach);
    QString pruefer(const QString& pgr);

    std::unique_ptr<TTmpTable> m_tab;
    std::unique_ptr<TTmpTable> m_status;
    SqlDataset* m_pkurse = nullptr;
    SqlDataset* m_faecher = nullptr;
    SqlDataset* m_pgr = nullptr;
    SqlDataset* m_lehrer = nullptr;
    QHash<QString, Lehrer> m_lehrerMap;
    QHash<QString, int> m_kategorieMap;
    QHash<QString, QString> m_prueferMap;
    QHash<QString, int> m_pkurseAb; // first pkurse row of each pupil
};

} // namespace orvik
