// The planner part of the record rules: tests before a row is stored, and
// the mirror of stored and deleted rows into the model.

#include "plannerlink/kwlink.h"

#include "data/dm.h"
#include "plannerlink/kwleser.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/util/exception.h"

#include <memory>

namespace orvik {

namespace {

QString spiegelText(const Dataset& d, const char* f) { return d.value(QString::fromLatin1(f)).toString(); }
// The value the row had when it was read (the new one for an insert).
QString alt(const Dataset& d, const char* f)
{
    const Field& fld = d.fieldByName(QString::fromLatin1(f));
    // Model objects still carry the key from before the edit. When a course is renamed from M1 to
    // M2, the object is found under M1, so the lookup needs the old value; an inserted row has
    // none.
    const QVariant o = d.state() == dsInsert ? fld.value() : fld.oldValue();
    return o.toString();
}

template <typename L>
void neuSortieren(L& liste)
{
    // Sorts by the list's own Compare, to be called after a row may have changed the key an object
    // is sorted by.
    liste.SortBy([&liste](const auto* a, const auto* b) { return liste.Compare(a, b) < 0; });
}

TKWSAWuensche wuensche(const Dataset& d)
{
    TKWSAWuensche sa;
    // Columns SA1 to SA4 fill the indexes 0 to 3.
    for (int i = 0; i < 4; ++i)
        sa[std::size_t(i)] = d.value(QStringLiteral("SA%1").arg(i + 1)).toString();
    return sa;
}

} // namespace

// Tests the row against the model and remembers the object it belongs to in the last... members
// and FLastWahl. NachPost relies on them, so it must follow for the same row with no other row in
// between. An exception is the refusal and carries the text for the user.
void TKWLink::VorPost(TDM& dm, TKW* kw, const QString& tabelle, Dataset& d)
{
    if (tabelle == QLatin1String("kurse")) {
        kursVorPost(dm, *kw, d);
    } else if (tabelle == QLatin1String("sld")) {
        wahlVorPost(*kw, d);
    } else if (tabelle == QLatin1String("leisten")) {
        lastleiste = kw->leistenliste.FindLeiste(alt(d, "Kuerzel"));
        const int stunden = d.value(QStringLiteral("Stunden")).toInt();
        // Hours are tested only when they change on a known bar; a new bar has no courses yet, and
        // an unchanged number must not block an edit of other columns.
        if (lastleiste && stunden != lastleiste->Stunden() && !lastleiste->StundenOK(stunden))
            throw Exception(QStringLiteral("Leiste ist für gesetzte Kurse zu klein"));
    } else if (tabelle == QLatin1String("lehrersperren")) {
        lastlehrer = kw->lehrerliste.FindLehrer(spiegelText(d, "Lehrer"));
        TKWLeiste* l = kw->leistenliste.FindLeiste(spiegelText(d, "Leiste"));
        if (!l)
            throw Exception(QStringLiteral("Bitte geben Sie ein gültiges Leisten-Kürzel ein"));
        TKWLeiste* altLeiste = kw->leistenliste.FindLeiste(alt(d, "Leiste"));
        // The existing block is found by the bar it had before the edit. It stays null for an
        // insert, which tells NachPost that there is nothing to remove.
        lastlsperre = lastlehrer && d.state() != dsInsert ? lastlehrer->FindSperre(altLeiste) : nullptr;
        if (lastlehrer) {
            QString msg;
            // The verdict is read from msg: empty means the block can be set.
            lastlehrer->SperreOK(l, d.value(QStringLiteral("Von")).toInt(), msg, d.value(QStringLiteral("Bis")).toInt());
            if (!msg.isEmpty())
                throw Exception(QStringLiteral("Sperre kann nicht gesetzt werden.\r") + msg);
        }
    } else if (tabelle == QLatin1String("wahlinfo")) {
        TKWSchueler* s = kw->schuelerliste.FindSchueler(spiegelText(d, "SchuelerNr"));
        if (s && !s->SAOK(wuensche(d)))
            throw Exception(QStringLiteral("Die neue Sportarten-Wahl kann nicht gesetzt werden, da sie mit der derzeitigen "
                                           "Kursverteilung kollidiert\rSetzen Sie zunächst die Sport-Kurse des Schülers frei"));
    } else if (tabelle == QLatin1String("lehrer")) {
        // Null stands for a new row, and NachPost then creates the object; students below work the
        // same way.
        lastlehrer = d.state() == dsInsert ? nullptr : kw->lehrerliste.FindLehrer(alt(d, "Kuerzel"));
    } else if (tabelle == QLatin1String("schueler")) {
        lastschueler = d.state() == dsInsert ? nullptr : kw->schuelerliste.FindSchueler(alt(d, "SchuelerNr"));
    }
}

// Tests a changed course by trial. The present course is emptied and taken off its bars, a probe
// built from the row is checked in its place, and the guard then restores the old state whether
// the test passes or throws.
void TKWLink::kursVorPost(TDM& dm, TKW& kw, Dataset& d)
{
    lastkurs = d.state() == dsInsert ? nullptr : kw.kursliste.FindKurs(alt(d, "Kuerzel"));
    TKWLeser leser(m_kategorien);
    // The trial course from the row, with the valences the dataset shows.
    TKWKurs probe(&kw);
    leser.Kurs(d, kw, probe);
    Dataset* val = dm.dataset(QStringLiteral("ValenzenTable"));
    // Valences live in a dataset of their own, so the probe takes what that dataset shows now.
    // Without it, or while it is closed, the probe has none.
    if (val && val->isActive())
        for (int row = 0; row < val->recordCount(); ++row)
            val->withRow(row, [&] { leser.Valenz(*val, probe.valenzen); });
    std::vector<TKWKursWahl*> teilnehmer;
    TKWLeisten leisten;
    if (lastkurs) {
        // Participants and bars are copied first: the loop then runs over the copy while the live
        // course is being emptied, and the guard needs both copies to put everything back.
        teilnehmer = lastkurs->teilnehmer;
        leisten = lastkurs->GetLeistenArray();
        for (TKWKursWahl* w : teilnehmer)
            w->SetKurs(nullptr);
        // With the old course still on its bars, the probe would be tested against the very course
        // it is to replace.
        lastkurs->SetFree();
    }
    struct Zurueck {
        TKWKurs* k;
        std::vector<TKWKursWahl*>& tn;
        TKWLeisten& l;
        TKWKurs& probe;
        // Declared after everything it refers to, so it runs while the probe and the copies still
        // exist. The probe is freed from bars first, then the course returns to its own bars, and
        // the participants come back last.
        ~Zurueck()
        {
            probe.SetFree();
            if (!k)
                return;
            k->SetOnLeisten(l);
            for (TKWKursWahl* w : tn)
                w->SetKurs(k);
        }
    } zurueck{lastkurs, teilnehmer, leisten, probe};
    QString msg;
    probe.AktValenzenOK(msg);
    if (!msg.isEmpty())
        throw Exception(QStringLiteral("Die angegebenen Valenzen des Kurses sind nicht in Ordnung \n\r") + msg);
    for (TKWKursWahl* w : teilnehmer) {
        // Each participant was released from the old course above, so the question is whether they
        // could choose the course as the row now describes it. msg is still empty at the start of
        // each round, since a filled one throws.
        w->KursOK(&probe, msg);
        if (!msg.isEmpty()) {
            const TKWSchueler* s = w->Schueler();
            throw Exception(QStringLiteral("Mit diesen Angaben können nicht die Wahlen aller bisherigen Teilnehmer des "
                                           "Kurses erfüllt werden\n\rSchülerIn: ")
                            + s->vorname + QLatin1Char(' ') + s->nachname + QStringLiteral(" (") + s->schuelernr
                            + QStringLiteral(")\n\rGrund: ") + msg);
        }
    }
    const std::pair<const char*, int> spalten[] = {{"Leiste1", 1}, {"Leiste2", 2}};
    for (const auto& [spalte, i] : spalten) {
        TKWLeiste* l = kw.leistenliste.FindLeiste(spiegelText(d, spalte));
        // An empty or unknown bar is not tested; the course may stand on one bar or none.
        if (!l)
            continue;
        i == 1 ? probe.Leiste1OK(l, msg) : probe.Leiste2OK(l, msg);
        if (!msg.isEmpty())
            throw Exception(QStringLiteral("Kurs kann mit diesen Angaben nicht auf die Leiste ") + l->kuerzel
                            + QStringLiteral(" gesetzt werden!\r\n") + msg);
    }
}

// Tests a changed choice by trial, as kursVorPost does for courses: the stored choice leaves the
// student, a probe from the row takes its place, and the guard swaps them back on every way out.
void TKWLink::wahlVorPost(TKW& kw, Dataset& d)
{
    lastschueler = kw.schuelerliste.FindSchueler(spiegelText(d, "SchuelerNr"));
    FLastWahl = lastschueler && d.state() != dsInsert ? lastschueler->kurswahlen.FindKurswahl(alt(d, "ID").toInt()) : nullptr;
    // For a student the model does not know there is nothing to test, and the row passes.
    if (!lastschueler)
        return;
    TKWSchueler* s = lastschueler;
    TKWKursWahl* w = FLastWahl;
    // Noted before the removal, because the guard has to set the choice on this course again.
    TKWKurs* altKurs = w ? w->Kurs() : nullptr;
    // Otherwise the old and the new form of one choice would both count in the sports test. The
    // object is used again afterwards, hence true, where the final removal in NachDelete passes
    // false.
    if (w)
        s->RemoveKurswahl(w, true);
    auto probe = std::make_unique<TKWKursWahl>(s);
    TKWLeser(m_kategorien).Kurswahl(d, kw, *probe);
    s->AddKurswahl(probe.get());
    // Declared after the probe's unique_ptr and so destroyed before it: the student lets go of the
    // probe before its memory is freed.
    struct Zurueck {
        TKWSchueler* s;
        TKWKursWahl* probe;
        TKWKursWahl* w;
        TKWKurs* k;
        ~Zurueck()
        {
            s->RemoveKurswahl(probe, true);
            if (!w)
                return;
            s->AddKurswahl(w);
            w->SetKurs(k);
        }
    } zurueck{s, probe.get(), w, altKurs};
    // Looks at the student's choices as a whole, so it needs the probe in the list and the old
    // choice out of it. It comes before the course test because it applies to a choice without a
    // course too.
    if (!s->AktSAOK())
        throw Exception(QStringLiteral("Die Sportarten-Wünsche können nicht mehr berücksichtigt werden"));
    const QString kurs = spiegelText(d, "Kurs");
    if (kurs.isEmpty())
        return;
    TKWKurs* k = kw.kursliste.FindKurs(kurs);
    // An unknown course is not refused: the column is cleared in the row about to be stored, and
    // the choice is kept without a course.
    if (!k) {
        d.setValue(QStringLiteral("Kurs"), QVariant());
        return;
    }
    QString msg;
    probe->KursOK(k, msg);
    if (!msg.isEmpty())
        throw Exception(QStringLiteral("Der Kurs \"%1\" passt nicht!\r\n").arg(kurs) + msg);
}

// Brings the stored row into the model. Where VorPost found an object it is updated in place, so
// pointers to it stay valid; where it found none, a new one is created and appended.
void TKWLink::NachPost(TDM& dm, TKW* kw, const QString& tabelle, Dataset& d)
{
    TKWLeser leser(m_kategorien);
    if (tabelle == QLatin1String("kurse")) {
        kursNachPost(dm, *kw, d);
    } else if (tabelle == QLatin1String("sld")) {
        wahlNachPost(*kw, d);
    } else if (tabelle == QLatin1String("leisten")) {
        TKWLeiste* l = lastleiste;
        if (!l) {
            l = new TKWLeiste(kw);
            kw->leistenliste.Append(l);
        }
        leser.Leiste(d, *l);
        l->SetStunden(d.value(QStringLiteral("Stunden")).toInt());
        // The row may have brought a new bar or a new key, so the order is set up again; the lists
        // of teachers, students and courses get the same treatment.
        neuSortieren(kw->leistenliste);
    } else if (tabelle == QLatin1String("lehrer")) {
        TKWLehrer* l = lastlehrer;
        if (!l) {
            l = new TKWLehrer(kw);
            kw->lehrerliste.Append(l);
        }
        l->kuerzel = spiegelText(d, "Kuerzel");
        neuSortieren(kw->lehrerliste);
    } else if (tabelle == QLatin1String("lehrersperren")) {
        if (lastlehrer) {
            // A changed block is replaced: hours 1 to 2 turned into 3 to 4 remove the old entry
            // and add a new one. Without the removal both would bar the teacher.
            if (lastlsperre)
                lastlehrer->RemoveSperre(lastlsperre);
            lastlehrer->AddSperre(kw->leistenliste.FindLeiste(spiegelText(d, "Leiste")), d.value(QStringLiteral("Von")).toInt(),
                                  d.value(QStringLiteral("Bis")).toInt());
        }
        lastlsperre = nullptr;
    } else if (tabelle == QLatin1String("schueler")) {
        TKWSchueler* s = lastschueler;
        if (!s) {
            s = new TKWSchueler(kw);
            kw->schuelerliste.Append(s);
        }
        leser.Schueler(d, *s);
        neuSortieren(kw->schuelerliste);
    } else if (tabelle == QLatin1String("pkurse")) {
        const int kennung = d.value(QStringLiteral("Kennung")).toInt();
        // The range test protects the index into pks; a row outside it, or of an unknown student,
        // leaves the model unchanged.
        if (TKWSchueler* s = kw->schuelerliste.FindSchueler(spiegelText(d, "SchuelerNr")); s && kennung >= 0 && kennung < PKennungenCount)
            s->pks[std::size_t(kennung)] = spiegelText(d, "Fach");
    } else if (tabelle == QLatin1String("wahlinfo")) {
        if (TKWSchueler* s = kw->schuelerliste.FindSchueler(spiegelText(d, "SchuelerNr")))
            s->SetSA(wuensche(d));
    }
}

// Applies the row to the real course, which keeps its participants; kursVorPost has already tried
// them against these values.
void TKWLink::kursNachPost(TDM& dm, TKW& kw, Dataset& d)
{
    TKWKurs* k = lastkurs;
    if (!k) {
        k = new TKWKurs(&kw);
        kw.kursliste.Append(k);
    }
    // The course comes off its bars before its fields are overwritten, and is set on the bars
    // named in the row once fields and valences are complete.
    k->SetFree();
    TKWLeser leser(m_kategorien);
    leser.Kurs(d, kw, *k);
    // Emptied first so that valences deleted from the dataset do not survive in the course.
    k->valenzen.FreeItems();
    Dataset* val = dm.dataset(QStringLiteral("ValenzenTable"));
    if (val && val->isActive())
        for (int row = 0; row < val->recordCount(); ++row)
            val->withRow(row, [&] { leser.Valenz(*val, k->valenzen); });
    k->SetOnLeisten(MakeKWLeisten(kw.leistenliste.FindLeiste(spiegelText(d, "Leiste1")), kw.leistenliste.FindLeiste(spiegelText(d, "Leiste2"))));
    // The participants' sports data depends on the course, so it is brought up to date after the
    // course has its new values.
    if (k->sport)
        for (TKWKursWahl* w : k->teilnehmer)
            w->Schueler()->UpdateSA();
    neuSortieren(kw.kursliste);
    lastkurs = nullptr;
}

void TKWLink::wahlNachPost(TKW& kw, Dataset& d)
{
    // Falls back to a lookup by the row when no student was remembered.
    TKWSchueler* s = lastschueler ? lastschueler : kw.schuelerliste.FindSchueler(spiegelText(d, "SchuelerNr"));
    if (!s)
        return;
    TKWKursWahl* w = FLastWahl;
    if (w) {
        // The choice leaves its course while it still has its old values; it joins the course from
        // the row after they have been read again.
        w->SetKurs(nullptr);
    } else {
        w = new TKWKursWahl(s);
        // Filled before it joins the list, so the student never holds an empty choice.
        TKWLeser(m_kategorien).Kurswahl(d, kw, *w);
        s->AddKurswahl(w);
    }
    TKWLeser(m_kategorien).Kurswahl(d, kw, *w);
    w->SetKurs(kw.kursliste.FindKurs(spiegelText(d, "Kurs")));
    FLastWahl = nullptr;
}

// Finds the objects while the row can still be read, as NachDelete gets no dataset and works only
// from what is remembered here. The current values serve as keys, since a row to be deleted is not
// being edited.
void TKWLink::VorDelete(TDM&, TKW* kw, const QString& tabelle, Dataset& d)
{
    if (tabelle == QLatin1String("kurse")) {
        lastkurs = kw->kursliste.FindKurs(spiegelText(d, "Kuerzel"));
        if (lastkurs && !kw->CanDeleteKurs(lastkurs))
            throw Exception(QStringLiteral("Der Kurs kann nicht gelöscht werden, da sich noch Schüler in ihm befinden"));
        if (lastkurs)
            kw->DeleteAnfKurs(lastkurs);
    } else if (tabelle == QLatin1String("leisten")) {
        lastleiste = kw->leistenliste.FindLeiste(spiegelText(d, "Kuerzel"));
        if (lastleiste)
            kw->DeleteAnfLeiste(lastleiste);
    } else if (tabelle == QLatin1String("lehrer")) {
        lastlehrer = kw->lehrerliste.FindLehrer(spiegelText(d, "Kuerzel"));
    } else if (tabelle == QLatin1String("lehrersperren")) {
        lastlehrer = kw->lehrerliste.FindLehrer(spiegelText(d, "Lehrer"));
        lastlsperre = lastlehrer ? lastlehrer->FindSperre(kw->leistenliste.FindLeiste(spiegelText(d, "Leiste"))) : nullptr;
    } else if (tabelle == QLatin1String("schueler")) {
        lastschueler = kw->schuelerliste.FindSchueler(spiegelText(d, "SchuelerNr"));
    } else if (tabelle == QLatin1String("sld")) {
        lastschueler = kw->schuelerliste.FindSchueler(spiegelText(d, "SchuelerNr"));
        FLastWahl = lastschueler ? lastschueler->kurswahlen.FindKurswahl(d.value(QStringLiteral("ID")).toInt()) : nullptr;
        if (!FLastWahl)
            return;
        TKWKurs* k = FLastWahl->Kurs();
        // Takes the choice out on trial to see whether the sports wishes still hold without it.
        lastschueler->RemoveKurswahl(FLastWahl, true);
        // The result is kept until choice and course are back in place, so a refusal leaves the
        // model as it was; the real removal waits for NachDelete.
        const bool ok = lastschueler->AktSAOK();
        lastschueler->AddKurswahl(FLastWahl);
        FLastWahl->SetKurs(k);
        if (!ok)
            throw Exception(QStringLiteral("Kurswahl kann nicht entfernt werden.\n\rBitte überprüfen Sie die Sportarten-Wünsche"));
    }
}

// Removes what VorDelete remembered once the row is gone. An object that was not found is null and
// nothing happens; the pointer to a removed object is cleared so that it is not used again.
void TKWLink::NachDelete(TDM&, TKW* kw, const QString& tabelle)
{
    if (tabelle == QLatin1String("kurse") && lastkurs) {
        kw->RemoveKurs(lastkurs);
        lastkurs = nullptr;
    } else if (tabelle == QLatin1String("leisten") && lastleiste) {
        kw->RemoveLeiste(lastleiste);
        lastleiste = nullptr;
    } else if (tabelle == QLatin1String("lehrer") && lastlehrer) {
        kw->RemoveLehrer(lastlehrer);
        lastlehrer = nullptr;
    } else if (tabelle == QLatin1String("lehrersperren") && lastlehrer && lastlsperre) {
        lastlehrer->RemoveSperre(lastlsperre);
        lastlsperre = nullptr;
    } else if (tabelle == QLatin1String("schueler") && lastschueler) {
        kw->RemoveSchueler(lastschueler);
        lastschueler = nullptr;
    } else if (tabelle == QLatin1String("sld") && lastschueler && FLastWahl) {
        lastschueler->RemoveKurswahl(FLastWahl, false);
        FLastWahl = nullptr;
    }
}

} // namespace orvik
