/*
 * Transfers pupils from a SibWin table in three ways: importing them as new records, adding
 * languages to existing ones, and updating personal data of those already linked by SibankIdent.
 * Each Lauf() opens a new error report and does its writing inside alsEinheit(), which undoes the
 * whole run if an exception gets out. Within it, einzeln() wraps each pupil, so a failing record
 * is reported and the run goes on. The pupil dataset of TDM is shared by these steps, and its
 * current row decides which pupil is written.
 */
#include "exchange/sibank/sibankimport.h"

#include "data/dm.h"
#include "exchange/kolvisimport/kolvisschuelerschreiber.h"
#include "exchange/sibank/sibanktabelle.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

#include <QSqlQuery>

namespace orvik {

namespace {

QString sibankText(const char* s) { return QString::fromUtf8(s); }

// The pupil filter is off for the lifetime of this object.
struct FilterAus {
    explicit FilterAus(TDM& dm) : d(dm) { d.DeactivateSchuelerFilter(); }
    // The destructor also runs when a run is cancelled or raises, so the filter comes back in
    // those cases too.
    ~FilterAus() { d.ReactivateSchuelerFilter(); }
    TDM& d;
};

// No check per pupil while a run writes many of them.
struct OhneDirektPruefung {
    // The earlier value is kept instead of assuming true, so a caller that had already switched
    // the check off finds it off afterwards.
    explicit OhneDirektPruefung(TDM& dm) : d(dm), vorher(dm.AllowDirectCheck()) { d.setAllowDirectCheck(false); }
    ~OhneDirektPruefung() { d.setAllowDirectCheck(vorher); }
    TDM& d;
    bool vorher;
};

// One record in a savepoint of the run: a failure undoes only what it
// wrote and becomes a row of the error list.
bool einzeln(TDM& dm, TFehlerSammler& fehler, const QString& wer, const std::function<void()>& arbeit)
{
    SqlDataset* s = dm.SchuelerTable();
    // Declared outside the try so that the handler can still roll it back.
    Transaction satz(dm.context().connectionJahrgangDB());
    try {
        arbeit();
        satz.commit();
        return true;
    } catch (const std::exception& e) {
        // The order matters: a pending edit is dropped first, then the database is rolled back,
        // and only then are the datasets read again, since they would otherwise go on showing the
        // undone row. The error is added last, after the record's own changes are gone.
        if (s->isEditing())
            s->cancel();
        satz.rollback();
        TKolViSSchuelerSchreiber::DatenNeuLesen(dm);
        fehler.AddFehler({wer, TKolViSSchuelerSchreiber::FehlerText(e)});
        return false;
    }
}

// The personal data that both the import and the reconciliation take.
void personalien(SqlDataset* s, const TSibankSatz& r)
{
    // The caller must have put the dataset into edit state and must post afterwards. An invalid
    // birth date is stored as NULL, and the first name also overwrites ZeugnisVorname.
    s->setValue(sibankText("Vorname"), r.Vorname);
    s->setValue(sibankText("ZeugnisVorname"), r.Vorname);
    s->setValue(sibankText("Nachname"), r.Name);
    s->setValue(sibankText("Geburtsdatum"), r.Geboren.isValid() ? QVariant(r.Geboren) : QVariant());
    s->setValue(sibankText("Geburtsort"), r.GebOrt);
    s->setValue(sibankText("Geschlecht"), r.Geschlecht.toUpper());
    s->setValue(sibankText("Strasse"), r.Strasse);
    s->setValue(sibankText("PLZ"), r.PLZ);
    s->setValue(sibankText("Wohnort"), r.Ort);
    s->setValue(sibankText("Telefon"), r.Telefon);
    s->setValue(sibankText("Erziehungsberechtigt"), r.Erziehungsberechtigt());
}

// A run's unit of work, undone when the run raises.
template <typename F>
auto alsEinheit(TDM& dm, F&& lauf)
{
    // Commits only after the work has returned its result. Faults of single records normally end
    // in einzeln() and do not reach this handler; what does arrive here undoes all records of the
    // run, including those already finished, and is passed on.
    Transaction einheit(dm.context().connectionJahrgangDB());
    try {
        auto ergebnis = lauf();
        einheit.commit();
        return ergebnis;
    } catch (...) {
        einheit.rollback();
        TKolViSSchuelerSchreiber::DatenNeuLesen(dm);
        throw;
    }
}

} // namespace

bool TSibankAuswahl::KlassePasst(const TSibankSatz& s) const
{
    // A case-sensitive substring test, so "5a" also takes class "15a". An empty text takes all
    // classes.
    return klassenText.isEmpty() || s.Klasse.contains(klassenText, Qt::CaseSensitive);
}

bool TSibankAuswahl::Passt(const TSibankSatz& s) const
{
    // With nurMarkierter the class text plays no part. An empty marked identifier matches nothing,
    // so records without an identifier are not picked up by accident.
    return nurMarkierter ? !markierterIdent.isEmpty() && s.Ident == markierterIdent : KlassePasst(s);
}

// ------------------------------------------------------------ pupil import

TSibankSchuelerImport::TSibankSchuelerImport(TDM& dm, const TSibankUebersetzung& uebers,
                                             const TSibankSprachTabelle& sprachen, TFehlerSammler& fehler,
                                             TFortschritt* fortschritt)
    : m_dm(dm), m_uebers(uebers), m_sprachen(sprachen), m_fehler(fehler), m_fortschritt(fortschritt)
{
}

QString TSibankSchuelerImport::UebersetzungsFrage(const QString& was)
{
    return TKolViSSchuelerSchreiber::UebersetzungsFrage(was);
}

bool TSibankSchuelerImport::PruefeUebersetzungen()
{
    const std::pair<MemoryTable*, const char*> tabellen[] = {{&m_uebers.Nationen(), "Nationen"},
                                                             {&m_uebers.Religionen(), "Religionen"}};
    // A table with empty abbreviations needs a yes from the user; without a Frage callback that
    // counts as no. The first refusal ends the check, so the second table is then not asked about.
    for (const auto& [t, was] : tabellen)
        if (TSibankUebersetzung::HatLeereKuerzel(*t) && !(Frage && Frage(UebersetzungsFrage(sibankText(was)))))
            return false;
    return true;
}

std::optional<int> TSibankSchuelerImport::Lauf(const TSibankTabelle& tabelle, const TSibankAuswahl& auswahl,
                                               TSibankImportModus modus, const TSibankSprachJahre& jahre)
{
    FilterAus filterAus(m_dm);
    // Every mode except appending deletes the existing pupils and so needs consent, which a
    // missing callback does not give. An empty result means cancelled, while 0 means the run took
    // place but imported nobody.
    if (modus != simAnfuegen && !(Frage && Frage(TKolViSSchuelerSchreiber::LoeschFrage())))
        return std::nullopt;
    OhneDirektPruefung ohnePruefung(m_dm);
    // Ends automatic insertion however the run finishes. As it is declared outside the unit of
    // work, it acts after the commit or rollback.
    struct Ende {
        TDM& d;
        ~Ende() { d.setAutomaticInsert(false); }
    } ende{m_dm};
    return alsEinheit(m_dm, [&]() -> std::optional<int> {
        // Deletion is part of the unit, so an exception later in the run brings the old pupils
        // back. Numbers are reset only once the old pupils are gone and before the first new one
        // is appended.
        if (modus != simAnfuegen)
            TKolViSSchuelerSchreiber::AlleSchuelerLoeschen(m_dm, m_fortschritt);
        if (modus == simNummerErsetzen)
            TKolViSSchuelerSchreiber::SchuelerNrZuruecksetzen(m_dm);
        m_dm.setAutomaticInsert(true);
        m_fehler.NewBericht(sibankText("Import aus einer SibWin-Tabelle"), {sibankText("Schüler"), sibankText("Fehlermeldung")});
        if (Begonnen)
            Begonnen();
        // The pointers refer to records inside `tabelle`, which must therefore not change during
        // the run. A marked identifier that is not found leaves the list empty and the run returns
        // 0.
        std::vector<const TSibankSatz*> saetze;
        if (!auswahl.nurMarkierter)
            for (const TSibankSatz& s : tabelle.Saetze())
                saetze.push_back(&s);
        else if (const TSibankSatz* s = tabelle.NachIdent(auswahl.markierterIdent))
            saetze.push_back(s);
        if (m_fortschritt)
            m_fortschritt->start(auswahl.nurMarkierter ? 1 : int(saetze.size()));
        int anzahl = 0;
        for (const TSibankSatz* s : saetze) {
            // Records outside the selection and failed ones are not counted, but the progress
            // still advances for them, since its total covers the whole list.
            if (auswahl.Passt(*s) && importiere(*s, auswahl, jahre))
                ++anzahl;
            if (m_fortschritt)
                m_fortschritt->step();
        }
        return anzahl;
    });
}

bool TSibankSchuelerImport::importiere(const TSibankSatz& r, const TSibankAuswahl& auswahl,
                                       const TSibankSprachJahre& jahre)
{
    return einzeln(m_dm, m_fehler, r.Anzeige(), [&] {
        SqlDataset* s = m_dm.SchuelerTable();
        s->append();
        // Values can only be set in edit state, so it is entered here if append() has not already
        // done so.
        if (!s->isEditing())
            s->edit();
        spalten(r);
        // The pupil is posted before the languages, which are written for the pupil just stored.
        s->post();
        // Reached by a marked pupil, who is imported regardless of class: outside the chosen class
        // the personal data is stored, but no languages.
        if (!auswahl.KlassePasst(r))
            return;
        // the pupil and the rows before a failing language stay
        try {
            // A language fault is caught here and so does not reach einzeln(), which would undo
            // the pupil. The pupil counts as imported and still gets an error row.
            SchreibeSibankSprachen(m_dm, r.Fremdspr, [this](int id) { return m_sprachen.Kuerzel(id); }, jahre);
        } catch (const std::exception& e) {
            m_fehler.AddFehler({r.Anzeige(), TKolViSSchuelerSchreiber::FehlerText(e)});
        }
    });
}

void TSibankSchuelerImport::spalten(const TSibankSatz& r)
{
    SqlDataset* s = m_dm.SchuelerTable();
    personalien(s, r);
    s->setValue(sibankText("Religion"), TSibankUebersetzung::Kuerzel(m_uebers.Religionen(), r.Konfession));
    s->setValue(sibankText("Nation"), TSibankUebersetzung::Kuerzel(m_uebers.Nationen(), r.Staat));
    // This is the link by which TSibankAbgleich later finds the record again.
    s->setValue(sibankText("SibankIdent"), r.Ident);
}

// --------------------------------------------------------- language import

TSibankSprachenImport::TSibankSprachenImport(TDM& dm, TFehlerSammler& fehler, TFortschritt* fortschritt)
    : m_dm(dm), m_fehler(fehler), m_fortschritt(fortschritt)
{
}

int TSibankSprachenImport::Lauf(const TSibankTabelle& tabelle, const QString& klassenText,
                               const TSibankSprachKuerzel& kuerzel, int bis)
{
    m_fehler.NewBericht(sibankText("Sprachen-Import aus einer SibWin-Tabelle"), {sibankText("Schüler"), sibankText("Fehlermeldung")});
    TSibankAuswahl auswahl;
    auswahl.klassenText = klassenText;
    TSibankSprachJahre jahre;
    jahre.bis = bis;
    if (m_fortschritt)
        m_fortschritt->start(int(tabelle.Saetze().size()));
    return alsEinheit(m_dm, [&] {
        int anzahl = 0;
        SqlDataset* s = m_dm.SchuelerTable();
        for (const TSibankSatz& r : tabelle.Saetze()) {
            // Kept apart from the result of einzeln(), which is also true when a language failed
            // and was only reported. Only pupils whose languages were all written are counted.
            bool vollstaendig = false;
            if (auswahl.KlassePasst(r))
                einzeln(m_dm, m_fehler, r.Anzeige(), [&] {
                    const QVariant geboren = r.Geboren.isValid() ? QVariant(r.Geboren) : QVariant();
                    // Besides testing for the pupil, locate() moves the dataset to the row the
                    // languages are then written for. First name, surname and birth date must all
                    // match; an invalid date is searched as NULL.
                    if (!s->locate(sibankText("Vorname;Nachname;Geburtsdatum"), {r.Vorname, r.Name, geboren}))
                        throw Exception(sibankText("SchülerIn konnte in Sevrano nicht gefunden werden"));
                    // the rows before a failing item stay
                    try {
                        SchreibeSibankSprachen(m_dm, r.Fremdspr, kuerzel, jahre);
                        vollstaendig = true;
                    } catch (const std::exception& e) {
                        m_fehler.AddFehler({r.Anzeige(), TKolViSSchuelerSchreiber::FehlerText(e)});
                    }
                });
            if (vollstaendig)
                ++anzahl;
            if (m_fortschritt)
                m_fortschritt->step();
        }
        return anzahl;
    });
}

// ---------------------------------------------------------- reconciliation

TSibankAbgleich::TSibankAbgleich(TDM& dm, TFehlerSammler& fehler, TFortschritt* fortschritt)
    : m_dm(dm), m_fehler(fehler), m_fortschritt(fortschritt)
{
}

int TSibankAbgleich::Lauf(const TSibankTabelle& tabelle)
{
    m_fehler.NewBericht(sibankText("Abgleich mit SibWin-Tabelle"), {sibankText("Schüler"), sibankText("Fehlermeldung")});
    FilterAus filterAus(m_dm);
    OhneDirektPruefung ohnePruefung(m_dm);
    struct Schueler {
        QString nr, text, ident;
    };
    // The pupils are read into a list up front because locating and posting move the dataset's
    // cursor, which therefore cannot drive the loop.
    std::vector<Schueler> alle;
    QSqlQuery q = execBound(m_dm.context().connectionJahrgangDB(),
                            sibankText("SELECT SchuelerNr, Vorname, Nachname, SibankIdent FROM schueler ORDER BY SchuelerNr"));
    while (q.next())
        alle.push_back({q.value(0).toString(),
                        q.value(0).toString() + sibankText(":") + q.value(1).toString() + sibankText(" ") + q.value(2).toString(),
                        q.value(3).toString().trimmed()});
    if (m_fortschritt)
        m_fortschritt->start(int(alle.size()));
    return alsEinheit(m_dm, [&] {
        int anzahl = 0;
        SqlDataset* s = m_dm.SchuelerTable();
        for (const Schueler& p : alle) {
            // The identifier was trimmed on reading, so one made only of blanks counts as no link.
            // Pupils without a link and those not in the table get different messages, and neither
            // is changed.
            const TSibankSatz* r = p.ident.isEmpty() ? nullptr : tabelle.NachIdent(p.ident);
            if (p.ident.isEmpty())
                m_fehler.AddFehler({p.text, sibankText("Schüler besitzt keine Referenz auf Sibank-Datei; Abgleich nicht möglich")});
            else if (!r)
                m_fehler.AddFehler({p.text, sibankText("Schüler befindet sich nicht in angegebener Sibank-Datei")});
            else if (einzeln(m_dm, m_fehler, r->Anzeige(), [&] {
                         if (!s->locate(sibankText("SchuelerNr"), p.nr))
                             throw Exception(sibankText("Schüler ") + p.nr + sibankText(" wurde nicht gefunden"));
                         s->edit();
                         // Only the personal data is renewed; religion, nation, languages and the
                         // link itself keep their values.
                         personalien(s, *r);
                         s->post();
                     }))
                ++anzahl;
            if (m_fortschritt)
                m_fortschritt->step();
        }
        return anzahl;
    });
}

} // namespace orvik
