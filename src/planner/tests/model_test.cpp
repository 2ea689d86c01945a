/*
 * Checks the planner's data model without starting an optimiser. Most tests build a small model
 * with KWBau, put courses on bars with SetLeiste() and pupils in courses with SetKurs(), then read
 * the tables that must follow: the teacher grid, the pupils' grids, the participant counters and
 * the sport bookings. Both grids are addressed by bar number first and half-year second. The other
 * tests cover settings, text helpers, exam subjects, locking, connected bars, sorted lists and the
 * exceptions for bad indices. Each test has its own planner, so they can run in any order.
 */
#include "kwbau.h"

#include "planner/kwdatalink.h"
#include "planner/kwsettings.h"
#include "planner/kwtexte.h"

#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>

using namespace orvik;
using namespace orvik::test;

namespace {

// Settings kept in memory. Keys are lower-cased on reading and writing, so tests that look into
// werte directly must use the lower-case form.
class MapSettings : public TKWSettings {
public:
    int GetJahrgInfoInteger(const QString& key, int def) const override
    {
        bool ok = false;
        // A missing key yields an empty string, which fails to convert just like a text such as
        // "abc"; both cases end in the default.
        const int v = werte.value(key.toLower()).toInt(&ok);
        return ok ? v : def;
    }
    void SetJahrgInfoInteger(const QString& key, int value) override
    {
        werte[key.toLower()] = QString::number(value);
    }
    QMap<QString, QString> werte;
};

// Counts instead of searching, because a teacher stands in a cell once for each course there.
int eintraege(const std::vector<TKWLehrer*>& zelle, const TKWLehrer* t)
{
    return static_cast<int>(std::count(zelle.begin(), zelle.end(), t));
}

} // namespace

TEST(KWModell, EinstellungenStandardUndRueckschreiben)
{
    MapSettings st;
    {
        // The planner lives in its own block because the changed weight is expected in the map
        // once the planner is gone.
        TKW kw(&st);
        EXPECT_EQ(kw.Wertung_KursGewichte, 1);
        EXPECT_EQ(kw.Wertung_MinSchueler, 5);
        EXPECT_EQ(kw.Wertung_zuWenigSchueler, 10);
        EXPECT_EQ(kw.Wertung_SchuelerImKurs, -2);
        EXPECT_EQ(kw.Wertung_FreierSchueler, -1000);
        EXPECT_EQ(kw.SO_NormSchrittw, 5);
        EXPECT_EQ(kw.SO_RueckFensterGroesse, 20);
        kw.Wertung_FreierSchueler = -500;
    }
    EXPECT_EQ(st.werte.value(QStringLiteral("wertung-freierschueler")), QStringLiteral("-500"));
    // An unreadable entry must not disturb the others: the new planner falls back to 5 here but
    // still reads the stored -500.
    st.werte[QStringLiteral("wertung-minschueler")] = QStringLiteral("abc");
    TKW kw(&st);
    EXPECT_EQ(kw.Wertung_FreierSchueler, -500);
    EXPECT_EQ(kw.Wertung_MinSchueler, 5);
}

// The model accepts a teacher with two courses on one bar; the grid shows the clash as two entries
// in the cell.
TEST(KWModell, LehrerZweimalAufEinerLeiste)
{
    KWBau b;
    TKWLeiste* l = b.leiste(QStringLiteral("G1"), jgsQPh1, 1);
    TKWLehrer* t = b.lehrer(QStringLiteral("ABC"));
    TKWKurs* k1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 2, t);
    TKWKurs* k2 = b.kurs(QStringLiteral("E1"), QStringLiteral("E"), 1, 2, t);
    k1->SetLeiste(1, l);
    k2->SetLeiste(1, l);
    EXPECT_EQ(eintraege(b.kw.gesLehrer.at(1, 1), t), 2);
    EXPECT_EQ(eintraege(b.kw.gesLehrer.at(1, 2), t), 2);
    // Freeing one course may take out a single entry, since the other course still needs its own.
    // Removing by teacher would leave 0 instead of 1.
    k2->SetFree();
    EXPECT_EQ(eintraege(b.kw.gesLehrer.at(1, 1), t), 1);
}

TEST(KWModell, VerschiebenLaesstAlteLeisteLeer)
{
    KWBau b;
    TKWLeiste* la = b.leiste(QStringLiteral("A"), jgsQPh1, 3);
    TKWLeiste* lb = b.leiste(QStringLiteral("B"), jgsQPh1, 5);
    TKWLehrer* t = b.lehrer(QStringLiteral("ABC"));
    TKWKurs* k = b.kurs(QStringLiteral("M1"), QStringLiteral("M"), 1, 2, t);
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("M"));
    k->SetLeiste(1, la);
    w->SetKurs(k);
    EXPECT_EQ(s->gesKurse.at(3, 1), k);
    k->SetLeiste(1, lb);
    // The loop takes in slots -1 and 0 too, because the old bar has to be cleared in the whole
    // slot range and not just in half-years 1 and 2.
    for (int slot = -1; slot <= 4; ++slot) {
        EXPECT_EQ(s->gesKurse.at(3, slot), nullptr);
        EXPECT_TRUE(b.kw.gesLehrer.at(3, slot).empty());
    }
    // The choice was not assigned again: moving the course carries its participants to bar 5 in
    // their own grids.
    EXPECT_EQ(s->gesKurse.at(5, 1), k);
    EXPECT_EQ(s->gesKurse.at(5, 2), k);
    EXPECT_EQ(eintraege(b.kw.gesLehrer.at(5, 2), t), 1);
}

// The course runs over half-years 1 to 4 but has just its first bar. The grid entry depends on a
// bar, so slot 3 stays empty, while the participant counters rise in all four half-years.
TEST(KWModell, WahlOhneLeisteZaehltOhneRasterzelle)
{
    KWBau b;
    TKWLeiste* l1 = b.leiste(QStringLiteral("A"), jgsQPh1, 2);
    TKWKurs* k = b.kurs(QStringLiteral("M1"), QStringLiteral("M"), 1, 4);
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("M"), 1, 4);
    k->SetLeiste(1, l1);
    w->SetKurs(k);
    EXPECT_EQ(s->gesKurse.at(2, 1), k);
    EXPECT_EQ(s->gesKurse.at(2, 3), nullptr);
    for (int h = 1; h <= 4; ++h)
        EXPECT_EQ(k->anzSchueler[h], 1);
    ASSERT_EQ(k->teilnehmer.size(), 1u);
}

TEST(KWModell, ZaehlerNachTypUndPruefungsfach)
{
    KWBau b;
    TKWKurs* k = b.kurs(QStringLiteral("B1"), QStringLiteral("BI"), 1, 2, nullptr, 25, {ktENiv, ktP3, ktGNiv3});
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    // The exam subject is what puts this pupil into anzP3; the choice itself has the type ktENiv
    // and is counted there as well.
    s->pks[pkP3] = QStringLiteral("BI");
    TKWKursWahl* w1 = b.wahl(s, QStringLiteral("BI"), 1, 2, ktENiv);
    w1->SetKurs(k);
    EXPECT_EQ(k->anzENiv[1], 1);
    EXPECT_EQ(k->anzP3[1], 1);
    EXPECT_EQ(k->anzP4[1], 0);
    TKWSchueler* s2 = b.schueler(QStringLiteral("2"), QStringLiteral("Berg"));
    // The type ktP3 without a matching exam subject in pks is counted under anzP4.
    TKWKursWahl* w2 = b.wahl(s2, QStringLiteral("BI"), 1, 2, ktP3);
    w2->SetKurs(k);
    EXPECT_EQ(k->anzP4[2], 1);
    EXPECT_EQ(k->anzSchueler[2], 2);
    // Leaving must undo exactly the counters that joining raised: the total drops from 2 to 1 and
    // the second pupil stays.
    w1->SetKurs(nullptr);
    EXPECT_EQ(k->anzENiv[1], 0);
    EXPECT_EQ(k->anzP3[1], 0);
    EXPECT_EQ(k->anzSchueler[1], 1);
}

TEST(KWModell, Texte)
{
    EXPECT_EQ(FachKennzArtText(QStringLiteral("SP"), QStringLiteral("TH"), kaFachpraxis), QStringLiteral("SP(TH)[FP]"));
    EXPECT_EQ(FachAusText(QStringLiteral("SP(TH)[FP]")), QStringLiteral("SP"));
    EXPECT_EQ(FachAusText(QStringLiteral("SP[FP]")), QStringLiteral("SP"));
    EXPECT_EQ(KennzAusText(QStringLiteral("SP(TH)[FP]")), QStringLiteral("TH"));
    // Brackets in the wrong order count as no bracket at all, so the result is empty instead of a
    // cut from a negative length.
    EXPECT_EQ(KennzAusText(QStringLiteral("SP)(")), QString());
    EXPECT_EQ(KursArtAusText(QStringLiteral("SP(TH)[FP]")), 2);
    EXPECT_EQ(KursArtAusText(QStringLiteral("SP")), 0);
    // Three outcomes are kept apart: 2 for the known mark, 0 for no mark and 255 for a mark that
    // is not recognised.
    EXPECT_EQ(KursArtAusText(QStringLiteral("SP[XY]")), 255);
    // The exponent comes first and the base second: 0.5 to the power 1.3 is about 0.406, whereas
    // 1.3 to the power 0.5 would be about 1.14.
    EXPECT_NEAR(Potenz(1.3, 0.5), 0.40612, 1e-4);
}

TEST(KWModell, AutomatischePruefungsfaecher)
{
    KWBau b;
    TKWLeiste* l4 = b.leiste(QStringLiteral("L4"), jgsQPh1, 4, 5);
    TKWKurs* lk = b.kurs(QStringLiteral("E-LK"), QStringLiteral("E"));
    lk->SetLeiste(1, l4);
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    b.wahl(s, QStringLiteral("E"), 1, 4, ktLK)->SetKurs(lk);
    b.wahl(s, QStringLiteral("M"), 1, 4, ktLK);
    b.wahl(s, QStringLiteral("BI"), 1, 4, ktP4);
    TKWKursWahl* sp = b.wahl(s, QStringLiteral("SP"), 1, 4, ktP4);
    sp->sport = true;
    // Indexed by bar number, hence 31 entries for bars up to 30. Bar 4 gets the 1 that makes its
    // course, E, the second advanced subject; M has no course and takes the remaining place.
    std::vector<quint8> zuordnung(31, 3);
    zuordnung[4] = 1;
    b.kw.AutomSetPKs(zuordnung, 30);
    EXPECT_EQ(s->pks[PLK2], QStringLiteral("E"));
    EXPECT_EQ(s->pks[PLK1], QStringLiteral("M"));
    // Sport goes ahead of the biology choice although it was added later; biology becomes the
    // substitute.
    EXPECT_EQ(s->pks[PP4], QStringLiteral("SP"));
    EXPECT_EQ(s->pks[PP4Ersatz], QStringLiteral("BI"));

    s->SetVOGO(VOGO2005);
    // The exception is caught by hand because its text is compared too; FAIL() reports the case
    // where nothing is thrown.
    try {
        b.kw.AutomSetPKs(zuordnung, 30);
        FAIL();
    } catch (const EKWError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Bei Verwendung der VOGO 2005/2007 können momentan keine Prüfungskurse automatisch gestzt werden."));
    }
}

// Removing a pupil who sits in a course must also undo the booking. The checks afterwards read the
// planner's list and the course, not s or w.
TEST(KWModell, EntfernenHaeltListenSauber)
{
    KWBau b;
    TKWLeiste* l = b.leiste(QStringLiteral("A"), jgsQPh1, 1);
    TKWKurs* k = b.kurs(QStringLiteral("M1"), QStringLiteral("M"));
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("M"));
    k->SetLeiste(1, l);
    w->SetKurs(k);
    ASSERT_TRUE(b.kw.optschueler.Contains(s));
    b.kw.RemoveSchueler(s);
    EXPECT_EQ(b.kw.optschueler.Count(), 0);
    EXPECT_TRUE(k->teilnehmer.empty());
    EXPECT_EQ(k->anzSchueler[1], 0);
}

TEST(KWModell, SportSemesterProvisorischEntfernen)
{
    KWBau b;
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("SP"), 1, 4, ktGK);
    EXPECT_EQ(s->anzSportGKSem, 0);
    // With true the choice is taken out but stays usable. The half-years are summed on adding and
    // subtracted on removing, so the flag is changed while the choice is outside the list;
    // half-years 1 to 4 then give 4.
    s->RemoveKurswahl(w, true);
    w->sport = true;
    s->AddKurswahl(w);
    EXPECT_EQ(s->anzSportGKSem, 4);
    s->RemoveKurswahl(w, true);
    EXPECT_EQ(s->anzSportGKSem, 0);
    EXPECT_FALSE(w->inListe);
    s->AddKurswahl(w);
    EXPECT_EQ(s->anzSportGKSem, 4);
    EXPECT_TRUE(w->inListe);
}

TEST(KWModell, SportTabelleBuchtUndStorniert)
{
    KWBau b;
    TKWKurs* k = b.kurs(QStringLiteral("SP1"), QStringLiteral("SP"), 1, 4);
    TKWKursThemen themen;
    themen[1] = QStringLiteral("Schwimmen");
    themen[2] = QStringLiteral("Schwimmen");
    themen[3] = QStringLiteral("Tennis");
    themen[4] = QStringLiteral("Tennis");
    // The builder's plain valence is replaced by one that names a sport for each half-year, as the
    // bookings below are made by sport.
    k->valenzen.FreeItems();
    k->valenzen.Add(new TKWValenz(QStringLiteral("SP"), 1, 4, KWBau::regulaer(), themen, fkSport));
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("SP"), 1, 4);
    s->RemoveKurswahl(w, true);
    w->sport = true;
    s->AddKurswahl(w);
    s->SetSA({QStringLiteral("Schwimmen"), QStringLiteral("Fußball"), QString(), QString()});
    EXPECT_TRUE(s->AktSAOK());
    w->SetKurs(k);
    EXPECT_EQ(s->gesSportGKSem, 4);
    // Two half-years of swimming fill the first wish. Tennis was not wished and gets a row of its
    // own behind the two wishes, at index 2.
    EXPECT_EQ(s->belSA[0].art, QStringLiteral("Schwimmen"));
    EXPECT_EQ(s->belSA[0].gebucht, 2);
    EXPECT_EQ(s->belSA[2].art, QStringLiteral("Tennis"));
    // Four half-years booked, Fußball still wished: nothing left to cover it.
    EXPECT_FALSE(s->AktSAOK());
    QString msg;
    TKWSchueler* s2 = b.schueler(QStringLiteral("2"), QStringLiteral("Berg"));
    TKWKursWahl* w2 = b.wahl(s2, QStringLiteral("SP"), 1, 4);
    s2->RemoveKurswahl(w2, true);
    w2->sport = true;
    s2->AddKurswahl(w2);
    s2->SetSA({QStringLiteral("Fußball"), QStringLiteral("Fußball"), QStringLiteral("Fußball"), QStringLiteral("Fußball")});
    // The message is what counts here; the return value is not looked at. None of the four wishes
    // is offered by the course.
    w2->KursOK(k, msg);
    EXPECT_EQ(msg, QStringLiteral("Die Sportartenwünschen wurden nicht berücksichtigt"));
    // Wished rows survive the cancellation with a count of 0, while the tennis row, which existed
    // through the booking alone, disappears.
    w->SetKurs(nullptr);
    EXPECT_EQ(s->gesSportGKSem, 0);
    EXPECT_EQ(s->belSA[0].art, QStringLiteral("Schwimmen"));
    EXPECT_EQ(s->belSA[0].gebucht, 0);
    EXPECT_EQ(s->belSA[1].art, QStringLiteral("Fußball"));
    EXPECT_TRUE(s->belSA[2].art.isEmpty());
}

TEST(KWModell, ArretierenOhneAenderungSchreibtNichts)
{
    // Counts the calls to the data link. It is declared before the builder, so it outlives the
    // planner that points to it.
    struct Link : TKWDataLink {
        int schreiben = 0, melden = 0;
        void SetKursArretiert() override { ++schreiben; }
        void UpdateKW() override { ++melden; }
    } link;
    KWBau b;
    b.kw.datenLink = &link;
    TKWLeiste* l = b.leiste(QStringLiteral("A"), jgsQPh1, 1);
    TKWKurs* frei = b.kurs(QStringLiteral("M1"), QStringLiteral("M"));
    TKWKurs* fest = b.kurs(QStringLiteral("M2"), QStringLiteral("M"));
    fest->SetLeiste(1, l);
    fest->arretiert = true;
    b.optKurs(frei);
    b.optKurs(fest);
    // Nothing is left to lock: the free course has no bar and the other is locked already. Without
    // a change there must be neither a write nor a notification.
    b.kw.ArretierKurse();
    EXPECT_EQ(link.schreiben, 0);
    EXPECT_EQ(link.melden, 0);
    // One course really changes, so one write and one notification are due.
    b.kw.LoeseKurse();
    EXPECT_EQ(link.schreiben, 1);
    EXPECT_EQ(link.melden, 1);
    EXPECT_FALSE(fest->arretiert);
}

TEST(KWModell, BereichsfehlerStattSchreibenAusserhalb)
{
    KWBau b;
    TKWKurs* k = b.kurs(QStringLiteral("M1"), QStringLiteral("M"));
    EXPECT_THROW(k->SetLeiste(3, nullptr), EKWRangeError);
    // The bounds shown here are bars up to 30, slots from -1, half-years up to 4 and course parts
    // 1 and 2.
    EXPECT_THROW(b.kw.gesLehrer.at(31, 1), EKWRangeError);
    EXPECT_THROW(b.kw.gesLehrer.at(1, -2), EKWRangeError);
    EXPECT_THROW((void)k->anzSchueler[5], EKWRangeError);
    EXPECT_THROW(k->SuitableForOpt(3), EKWError);
    EXPECT_THROW(TKW::OJ2OM(5), EKWError);
    // The counter stands at the largest int, so one more participant has to throw instead of
    // wrapping to a negative number.
    k->anzSchueler[1] = 2147483647;
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("M"));
    EXPECT_THROW(w->SetKurs(k), EIntOverflow);
}

TEST(KWModell, VerbundeneLeisten)
{
    KWBau b;
    TKWLeiste* haupt = b.leiste(QStringLiteral("H"), jgsQPh1, 1);
    TKWLeiste* u1 = b.leiste(QStringLiteral("U1"), jgsQPh1, 2, 3, QStringLiteral("H"));
    b.leiste(QStringLiteral("U2"), jgsQPh1, 3, 3, QStringLiteral("H"));
    // From the main bar the search yields its dependent bars 2 and 3; from a dependent bar it
    // yields the main bar but not the sibling. A null bar gives an empty set.
    const TKWLeistenNrSet verbH = b.kw.leistenliste.FindVerbLeisten(haupt);
    EXPECT_TRUE(verbH.test(2) && verbH.test(3));
    EXPECT_EQ(verbH.count(), 2u);
    const TKWLeistenNrSet verbU = b.kw.leistenliste.FindVerbLeisten(u1);
    EXPECT_TRUE(verbU.test(1));
    EXPECT_EQ(verbU.count(), 1u);
    EXPECT_EQ(b.kw.leistenliste.FindVerbLeisten(nullptr).count(), 0u);
    EXPECT_EQ(b.kw.leistenliste.CountLeisten(ogGK, 2), 3);
}

TEST(KWModell, ListenSortierungUndSuche)
{
    KWBau b;
    b.schueler(QStringLiteral("2"), QStringLiteral("berg"), QStringLiteral("Anna"));
    b.schueler(QStringLiteral("1"), QStringLiteral("Adam"), QStringLiteral("Zoe"));
    EXPECT_EQ(b.kw.schuelerliste[0]->schuelernr, QStringLiteral("1"));
    EXPECT_EQ(b.kw.schuelerliste.FindSchueler(QStringLiteral("2"))->nachname, QStringLiteral("berg"));
    // An empty short name has to find nothing.
    EXPECT_EQ(b.kw.kursliste.FindKurs(QString()), nullptr);
    b.leiste(QStringLiteral("Q2-1"), jgsQPh2, 1);
    b.leiste(QStringLiteral("Q1-2"), jgsQPh1, 2);
    // Number 2 of the first year comes before number 1 of the second, although it was inserted
    // later, so the number alone does not decide the order.
    EXPECT_EQ(b.kw.leistenliste[0]->kuerzel, QStringLiteral("Q1-2"));
    EXPECT_EQ(b.kw.leistenliste.FindLeisteJahrgNummer(jgsQPh2, 1)->kuerzel, QStringLiteral("Q2-1"));
}
