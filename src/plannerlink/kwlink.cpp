/*
 * Builds the planner model of a year group from its datasets, and gives it back, locks the planner
 * on the server and answers simple questions about courses and bars. Laden() goes through the
 * tables in order of dependence, because later rows find their bars, teachers, courses and pupils
 * by abbreviation or number in the lists filled before. A stored bar, course or sport wish that
 * the model rejects is reported and set to NULL in its row. These changes share one transaction,
 * which is committed only when the whole model stands.
 */
#include "plannerlink/kwlink.h"

#include "data/dm.h"
#include "plannerlink/kwleser.h"
#include "plannerlink/kwserversperre.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <memory>
#include <vector>

namespace orvik {

const char* const TKWLink::LadeTitel = "Übertragen des Kursplans in den Speicher";

namespace {

// Throws for an unknown dataset, so the callers can work with a reference and need no null check.
Dataset& ds(TDM& dm, const char* name)
{
    Dataset* d = dm.dataset(QString::fromLatin1(name));
    if (!d)
        throw Exception(QStringLiteral("Datenmenge %1 fehlt").arg(QString::fromLatin1(name)));
    return *d;
}

QString t(const Dataset& d, const char* f) { return d.value(QString::fromLatin1(f)).toString(); }

QString schuelerText(const TKWSchueler* s)
{
    return QStringLiteral("%1 (%2 %3)").arg(s->schuelernr, s->vorname, s->nachname);
}

// Puts the master links of the datasets back however the load ends.
class MasterWaechter {
public:
    // With the master links off, the detail tables can be read from end to end instead of
    // following the current row of their master.
    explicit MasterWaechter(std::vector<Dataset*> liste) : m_liste(std::move(liste))
    {
        for (Dataset* d : m_liste) {
            m_alt.push_back(d->masterEnabled());
            d->setMasterEnabled(false);
        }
    }
    // m_alt[i] belongs to m_liste[i], so a link that was off before the load stays off.
    ~MasterWaechter()
    {
        for (std::size_t i = 0; i < m_liste.size(); ++i)
            m_liste[i]->setMasterEnabled(m_alt[i]);
    }

private:
    std::vector<Dataset*> m_liste;
    std::vector<bool> m_alt;
};

} // namespace

void TKWLink::kategorienLesen(TDM& dm)
{
    // Emptied first so that subjects of an earlier load do not linger. If an abbreviation occurs
    // twice, the later row wins.
    m_kategorien.clear();
    Dataset& f = ds(dm, "FaecherLookupTable");
    for (int row = 0; row < f.recordCount(); ++row)
        m_kategorien.insert(f.valueAt(row, f.fieldByName(QStringLiteral("Kuerzel")).index()).toString(),
                            f.valueAt(row, f.fieldByName(QStringLiteral("Kategorie")).index()).toInt());
}

TKW* TKWLink::Laden(TDM& dm)
{
    // Held by a unique_ptr until the end, so an exception in any step destroys the half-built
    // model.
    auto kw = std::make_unique<TKW>(m_settings);
    TFehlerSammler& bericht = FehlerBericht();
    kw->fehlerBericht = &bericht;
    bericht.NewBericht(QString::fromUtf8(LadeTitel), {QStringLiteral("ID"), QStringLiteral("Fehlermeldung")});
    TKWLadeFortschritt& fs = m_fortschritt ? *m_fortschritt : m_ohneFortschritt;
    // Runs on every way out. Declared before the master guard and the transaction, it is destroyed
    // after them: the transaction is finished and the links are back before the report is
    // activated.
    struct Abschluss {
        TFehlerSammler& b;
        TKWLadeFortschritt& f;
        ~Abschluss()
        {
            f.Schliessen();
            b.AktiviereBeiFehler();
        }
    } abschluss{bericht, fs};
    MasterWaechter master({&ds(dm, "LehrerSperrenTable"), &ds(dm, "PKurseTable"), &ds(dm, "SLDTable"),
                           &ds(dm, "WahlInfoTable"), &ds(dm, "ValenzenTable")});
    // The repairs of the load are one unit of work: kept only when it completes.
    Transaction tx(dm.context().connectionJahrgangDB());
    fs.Zeigen(QStringLiteral("Kursplaner aktivieren"));
    // Must come before the first row is read: the reader keeps a reference to m_kategorien, not a
    // copy.
    kategorienLesen(dm);
    TKWLeser leser(m_kategorien);

    // Bars come first because the teachers' blocks and the courses look them up.
    Dataset& leisten = ds(dm, "LeistenTable");
    fs.NeueGruppe(QStringLiteral("Leisten-Kartei"), leisten.recordCount());
    for (leisten.first(); !leisten.eof(); leisten.next()) {
        auto* l = new TKWLeiste(kw.get());
        leser.Leiste(leisten, *l);
        // Set here because TKWLeser::Leiste() leaves the hours to its caller.
        l->SetStunden(leisten.value(QStringLiteral("Stunden")).toInt());
        kw->leistenliste.Add(l);
        fs.NextStep();
    }
    Dataset& lehrer = ds(dm, "LehrerTable");
    fs.NeueGruppe(QStringLiteral("Lehrer-Kartei"), lehrer.recordCount());
    for (lehrer.first(); !lehrer.eof(); lehrer.next()) {
        kw->lehrerliste.Add(new TKWLehrer(kw.get(), t(lehrer, "Kuerzel")));
        fs.NextStep();
    }
    Dataset& sperren = ds(dm, "LehrerSperrenTable");
    fs.NeueGruppe(QStringLiteral("Lehrer-Sperren-Kartei"), sperren.recordCount());
    for (sperren.first(); !sperren.eof(); sperren.next()) {
        // A block of an unknown teacher has no place in the model.
        if (TKWLehrer* l = kw->lehrerliste.FindLehrer(t(sperren, "Lehrer")))
            l->AddSperre(kw->leistenliste.FindLeiste(t(sperren, "Leiste")),
                         sperren.value(QStringLiteral("Von")).toInt(), sperren.value(QStringLiteral("Bis")).toInt());
        fs.NextStep();
    }
    ladeKurse(dm, *kw);
    {
        dm.DeactivateSchuelerFilter();
        // Switches the pupil filter on again even if reading a pupil throws. The enclosing block
        // ends right after the pupils, so the later tables are read with the filter back in place.
        struct Filter {
            TDM& dm;
            ~Filter() { dm.ReactivateSchuelerFilter(); }
        } filter{dm};
        Dataset& schueler = ds(dm, "SchuelerTable");
        fs.NeueGruppe(QStringLiteral("Schüler-Daten"), schueler.recordCount());
        for (schueler.first(); !schueler.eof(); schueler.next()) {
            auto* s = new TKWSchueler(kw.get());
            leser.Schueler(schueler, *s);
            kw->schuelerliste.Add(s);
            fs.NextStep();
        }
    }
    Dataset& pk = ds(dm, "PKurseTable");
    fs.NeueGruppe(QStringLiteral("Prüfungsfach-Informationen"), pk.recordCount());
    for (pk.first(); !pk.eof(); pk.next()) {
        // Kept as a variant because a NULL would convert to 0, which the range test below accepts
        // as a valid index into pks.
        const QVariant kennung = pk.value(QStringLiteral("Kennung"));
        const QString fach = t(pk, "Fach");
        TKWSchueler* s = kw->schuelerliste.FindSchueler(t(pk, "SchuelerNr"));
        // Identifiers outside the range have no place in the model.
        if (s && !kennung.isNull() && !fach.isEmpty() && kennung.toInt() >= 0 && kennung.toInt() < PKennungenCount)
            s->pks[std::size_t(kennung.toInt())] = fach;
        fs.NextStep();
    }
    // Needs the pupils and the courses; the sport wishes after it need the pupils.
    ladeWahlen(dm, *kw);
    ladeSport(dm, *kw);
    // Rows the repairs left open (the pupil row of a choice) go in the same unit.
    for (const QString& n : dm.datasetNames())
        if (Dataset* d = dm.dataset(n); d && d->isEditing())
            d->post();
    // The model is handed over only after the commit has succeeded; from then on the caller owns
    // it and returns it through Freigeben().
    tx.commit();
    return kw.release();
}

void TKWLink::ladeKurse(TDM& dm, TKW& kw)
{
    TKWLeser leser(m_kategorien);
    // All valences in one pass, grouped by course.
    Dataset& val = ds(dm, "ValenzenTable");
    // Maps a course ID to the row indexes of its valences, so the valence table is not searched
    // again for each course.
    QHash<int, std::vector<int>> valenzen;
    const int kursIdIndex = val.fieldByName(QStringLiteral("KursID")).index();
    for (int row = 0; row < val.recordCount(); ++row)
        valenzen[val.valueAt(row, kursIdIndex).toInt()].push_back(row);

    Dataset& kurse = ds(dm, "KurseTable");
    auto& fs = m_fortschritt ? *m_fortschritt : m_ohneFortschritt;
    fs.NeueGruppe(QStringLiteral("Kurs-Kartei"), kurse.recordCount());
    for (kurse.first(); !kurse.eof(); kurse.next()) {
        auto* k = new TKWKurs(&kw);
        leser.Kurs(kurse, kw, *k);
        for (int row : valenzen.value(kurse.value(QStringLiteral("ID")).toInt()))
        {
            // Row indexes count from 0 but record numbers from 1: index 0 is record 1.
            val.setRecNo(row + 1);
            leser.Valenz(val, k->valenzen);
        }
        QString msg;
        TKWLeiste* l1 = nullptr;
        TKWLeiste* l2 = nullptr;
        // Leiste1 covers half-years 1 and 2, Leiste2 covers 3 and 4. A course from 1 to 4 is
        // tested on both, one from 3 to 4 only on Leiste2, one from 1 to 2 only on Leiste1.
        if (k->anfang <= 2) {
            l1 = kw.leistenliste.FindLeiste(t(kurse, "Leiste1"));
            if (l1)
                k->Leiste1OK(l1, msg);
        }
        // Skipped once the first bar was refused, so msg still holds the reason for that refusal.
        if (msg.isEmpty() && k->ende >= 3) {
            l2 = kw.leistenliste.FindLeiste(t(kurse, "Leiste2"));
            if (l2)
                k->Leiste2OK(l2, msg);
        }
        // One refused bar clears both columns, and the course enters the model without any bar.
        // That keeps row and model in agreement.
        if (!msg.isEmpty()) {
            kurse.edit();
            kurse.setValue(QStringLiteral("Leiste1"), QVariant());
            kurse.setValue(QStringLiteral("Leiste2"), QVariant());
            kurse.post();
            FehlerBericht().AddFehler(
                {k->kuerzel, QStringLiteral("Der Kurs konnte nicht auf angegebene Leisten gesetzt werden:") + msg});
        } else {
            // Either pointer may be null: the half-years are not covered, or the row names no
            // known bar.
            k->SetOnLeisten(MakeKWLeisten(l1, l2));
        }
        // Added in both cases, since the choices read later look up their course in this list.
        kw.kursliste.Add(k);
        fs.NextStep();
    }
}

void TKWLink::ladeWahlen(TDM& dm, TKW& kw)
{
    TKWLeser leser(m_kategorien);
    Dataset& sld = ds(dm, "SLDTable");
    auto& fs = m_fortschritt ? *m_fortschritt : m_ohneFortschritt;
    fs.NeueGruppe(QStringLiteral("Kurswahlen der Schüler"), sld.recordCount());
    TKWSchueler* s = nullptr;
    QString letzteNr;
    bool erste = true;
    for (sld.first(); !sld.eof(); sld.next()) {
        const QString nr = t(sld, "SchuelerNr");
        // Looks the pupil up only when the number changes: rows for 7, 7, 9 need two searches.
        // Unsorted rows merely cost more searches. The flag erste is needed because an empty
        // number in the first row would equal the initial letzteNr.
        if (erste || nr != letzteNr) {
            s = kw.schuelerliste.FindSchueler(nr);
            letzteNr = nr;
            erste = false;
        }
        fs.NextStep();
        // A choice without a pupil in the model is passed over and its row left unchanged; the
        // progress step has already been counted.
        if (!s)
            continue;
        auto* w = new TKWKursWahl(s);
        // The choice gets its fields and joins the pupil's list first, so that KursOK() below
        // tests a complete choice.
        leser.Kurswahl(sld, kw, *w);
        s->AddKurswahl(w);
        TKWKurs* k = kw.kursliste.FindKurs(t(sld, "Kurs"));
        QString msg;
        if (k)
            w->KursOK(k, msg);
        // Only the course is dropped: the choice stays in the model without one, and its row is
        // cleared to match. The text in msg serves just as the sign of refusal.
        if (!msg.isEmpty()) {
            FehlerBericht().AddFehler({schuelerText(s), QStringLiteral("Kurs ") + k->kuerzel
                                                            + QStringLiteral(" kann nicht gesetzt werden.")});
            sld.edit();
            sld.setValue(QStringLiteral("Kurs"), QVariant());
            sld.post();
        } else {
            // k is null here when the row names no course of the model; the choice then has none.
            w->SetKurs(k);
        }
    }
}

void TKWLink::ladeSport(TDM& dm, TKW& kw)
{
    Dataset& wi = ds(dm, "WahlInfoTable");
    auto& fs = m_fortschritt ? *m_fortschritt : m_ohneFortschritt;
    fs.NeueGruppe(QStringLiteral("Sportarten-Wünsche"), wi.recordCount());
    for (wi.first(); !wi.eof(); wi.next()) {
        fs.NextStep();
        TKWSchueler* s = kw.schuelerliste.FindSchueler(t(wi, "SchuelerNr"));
        if (!s)
            continue;
        TKWSAWuensche sa;
        for (int i = 0; i < 4; ++i)
            sa[std::size_t(i)] = wi.value(QStringLiteral("SA%1").arg(i + 1)).toString();
        // The four wishes are accepted or refused as a whole. After a refusal the pupil gets none
        // of them and SA1 to SA4 become NULL, even if a single one was the cause.
        if (s->SAOK(sa)) {
            s->SetSA(sa);
            continue;
        }
        FehlerBericht().AddFehler({schuelerText(s), QStringLiteral("Sportarten %1/%2/%3/%4 konnten nicht erfüllt werden ")
                                                        .arg(sa[0], sa[1], sa[2], sa[3])});
        wi.edit();
        for (int i = 1; i <= 4; ++i)
            wi.setValue(QStringLiteral("SA%1").arg(i), QVariant());
        wi.post();
    }
}

void TKWLink::Freigeben(TKW* kw)
{
    // These pointers refer to objects of the model and would dangle after the delete, so they are
    // reset first. A null kw is harmless, as deleting null does nothing.
    lastkurs = nullptr;
    lastschueler = nullptr;
    lastleiste = nullptr;
    lastlehrer = nullptr;
    lastlsperre = nullptr;
    FLastWahl = nullptr;
    delete kw;
}

void TKWLink::SperreNehmen(TDM& dm)
{
    TKWServerSperre::Nehmen(dm.context().connectionJahrgangDB());
    // Set only after Nehmen() has returned; if it throws, SperreFreigeben() will not try to
    // release a lock that was not obtained.
    m_sperre = true;
}

void TKWLink::SperreFreigeben(TDM& dm)
{
    if (!m_sperre)
        return;
    // Cleared before the release, so a second call does nothing, even if the release itself
    // throws.
    m_sperre = false;
    const QSqlDatabase db = dm.context().connectionJahrgangDB();
    if (db.isOpen())
        TKWServerSperre::Freigeben(db);
}

bool TKWLink::KurseAufLeiste(TKW* kw, const QString& leiste)
{
    // Without a planner, or with an unknown bar, the answer is false.
    const TKWLeiste* l = kw ? kw->leistenliste.FindLeiste(leiste) : nullptr;
    return l && l->AnyKursOnLeiste();
}

QStringList TKWLink::KursTeilnehmer(TKW* kw, const QString& kuerzel)
{
    QStringList r;
    // Goes by choices, not pupils: a pupil with two choices in the course appears twice. Without a
    // planner or for an unknown course the list stays empty.
    if (TKWKurs* k = kw ? kw->kursliste.FindKurs(kuerzel) : nullptr)
        for (TKWKursWahl* w : k->teilnehmer)
            r << w->Schueler()->schuelernr;
    return r;
}

} // namespace orvik
