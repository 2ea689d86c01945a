// Bookkeeping of the grids, participants, counters and sport tables against
// a recount from scratch after random sequences of checked changes.

#include "kwbau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace orvik;
using namespace orvik::test;

namespace {

// A fixed model with courses of both phases, sport courses and pupils whose choices overlap in
// subject and semester. Nothing in it is random: the chance comes from the test, so a seed there
// is enough to repeat a run. The tests draw bars, courses and pupils by index from the three
// vectors.
struct Modell {
    KWBau b;
    std::vector<TKWLeiste*> leisten;
    std::vector<TKWKurs*> kurse;
    std::vector<TKWSchueler*> schueler;

    Modell()
    {
        leisten.push_back(b.leiste(QStringLiteral("E1"), jgsEPh, 1));
        leisten.push_back(b.leiste(QStringLiteral("E2"), jgsEPh, 2));
        leisten.push_back(b.leiste(QStringLiteral("A1"), jgsQPh1, 1));
        leisten.push_back(b.leiste(QStringLiteral("A2"), jgsQPh1, 2));
        leisten.push_back(b.leiste(QStringLiteral("A3"), jgsQPh1, 3, 3, QStringLiteral("A1")));
        leisten.push_back(b.leiste(QStringLiteral("B1"), jgsQPh2, 1));
        leisten.push_back(b.leiste(QStringLiteral("B2"), jgsQPh2, 2));
        leisten.push_back(b.leiste(QStringLiteral("B4"), jgsQPh2, 4));
        TKWLehrer* t1 = b.lehrer(QStringLiteral("T1"));
        TKWLehrer* t2 = b.lehrer(QStringLiteral("T2"));
        // Index 3 is A2, so this block depends on the order in which the bars were added above.
        t2->AddSperre(leisten[3], 1, 2);
        const struct {
            const char* kz;
            const char* fach;
            int anf, ende;
            TKWLehrer* t;
            bool elfer;
        } k[] = {
            {"D1", "D", 1, 4, t1, false},  {"D2", "D", 1, 4, t2, false}, {"M1", "M", 1, 4, t1, false},
            {"M2", "M", 1, 2, nullptr, false}, {"E1", "E", 3, 4, t2, false}, {"E2", "E", 1, 4, nullptr, false},
            {"SP1", "SP", 1, 4, t2, false}, {"SP2", "SP", 1, 4, nullptr, false}, {"DE", "D", 1, 2, t1, true},
            {"ME", "M", 1, 2, nullptr, true},
        };
        for (const auto& d : k) {
            TKWKurs* kurs = b.kurs(QString::fromLatin1(d.kz), QString::fromLatin1(d.fach), d.anf, d.ende, d.t, 3,
                                   {ktGK, ktLK, ktENiv, ktP3}, d.elfer);
            kurs->sport = kurs->fach == QLatin1String("SP");
            if (kurs->sport) {
                TKWKursThemen th;
                const char* arten[] = {"Lauf", "Ball", "Tanz"};
                // Both sport codes have three characters, so both courses get the same themes:
                // semester 1 gives (1 + 3) % 3 = 1, Ball, followed by Tanz, Lauf and Ball again.
                for (int h = 1; h <= 4; ++h)
                    th[h] = QString::fromLatin1(arten[(h + kurs->kuerzel.size()) % 3]);
                // The valences from the builder are replaced by a single one that carries the
                // themes, because the recount of the sport tables reads the theme of a semester
                // from the valence.
                kurs->valenzen.FreeItems();
                kurs->valenzen.Add(new TKWValenz(kurs->fach, d.anf, d.ende, KWBau::regulaer(), th, fkSport));
            }
            kurse.push_back(kurs);
        }
        for (int i = 0; i < 6; ++i) {
            TKWSchueler* s = b.schueler(QString::number(i), QStringLiteral("N%1").arg(i));
            s->pks[pkP3] = QStringLiteral("M");
            schueler.push_back(s);
            // The spans and types vary with the pupil: D starts in semester 1 or 2, M ends in
            // semester 2 or 4, and pupils 0 and 3 take D as ktENiv. M is the subject under pkP3,
            // so its ktENiv choices reach the anzP3 counter too.
            wahl(s, "D", 1 + i % 2, 4, i % 3 == 0 ? ktENiv : ktGK);
            wahl(s, "M", 1, 2 + 2 * (i % 2), ktENiv);
            wahl(s, "E", 3, 4, ktP3);
            b.wahl(s, QStringLiteral("SP"), 1, 4, ktGK, true, true);
            TKWKursWahl* e = wahl(s, "D", 1, 2, ktGK);
            // The phase flag is part of the slot in the pupil's grid, so it is changed while the
            // choice is out of the pupil's list. Adding it again afterwards books it under the new
            // phase.
            s->RemoveKurswahl(e, true);
            e->elfer = true;
            s->AddKurswahl(e);
        }
    }

    TKWKursWahl* wahl(TKWSchueler* s, const char* fach, int von, int bis, KursTypen typ)
    {
        return b.wahl(s, QString::fromLatin1(fach), von, bis, typ);
    }
};

// Recounts from the courses' bars and the choices' courses what the model keeps up to date step by
// step, and compares the two. A failing ASSERT leaves this function but not the test that called
// it, so the caller has to ask for a fatal failure itself.
void pruefeInvarianten(const Modell& m)
{
    const TKW& kw = m.b.kw;
    // Teachers.
    TKWGrid<std::vector<TKWLehrer*>> lehrer;
    for (const TKWKurs* k : kw.kursliste) {
        if (!k->Lehrer)
            continue;
        for (int i = 1; i <= 2; ++i) {
            const TKWLeiste* l = k->GetLeiste(i);
            if (!l)
                continue;
            // Bar 1 holds semesters 1 and 2, bar 2 holds 3 and 4, each cut to the course's span. A
            // course from 1 to 4 gives 1..2 and 3..4; one from 3 to 4 gives 3..2 for bar 1, an
            // empty loop.
            const int von = i == 1 ? k->anfang : std::max(3, k->anfang);
            const int bis = i == 1 ? std::min(2, k->ende) : k->ende;
            for (int h = von; h <= bis; ++h)
                lehrer.at(l->Nummer(), KWSlot(h, k->elfer)).push_back(k->Lehrer);
        }
    }
    // Slots without a teacher are compared as well, so an entry left behind after a move fails
    // just like a missing one.
    for (int nr = 1; nr <= 30; ++nr)
        for (int s = -1; s <= 4; ++s) {
            auto a = kw.gesLehrer.at(nr, s);
            auto e = lehrer.at(nr, s);
            // The order within a slot depends on the history of moves, so copies are sorted.
            // Duplicates remain and must match in number.
            std::sort(a.begin(), a.end());
            std::sort(e.begin(), e.end());
            ASSERT_EQ(a, e) << "Lehrer " << nr << "/" << s;
        }
    // Participants and counters.
    for (const TKWKurs* k : kw.kursliste) {
        std::vector<const TKWKursWahl*> teiln;
        TKWSemArray<int> anz, p3, p4, p5, en, g4, g2;
        for (const TKWSchueler* s : kw.schuelerliste)
            for (const TKWKursWahl* w : s->kurswahlen) {
                if (w->Kurs() != k)
                    continue;
                teiln.push_back(w);
                for (int h = w->von; h <= w->bis; ++h) {
                    ++anz[h];
                    // The counters are one off from the type names: ktP3 counts for anzP4 and ktP4
                    // for anzP5. anzP3 has no type of its own and takes the ktENiv choices in the
                    // pupil's pkP3 subject.
                    if (w->typ == ktP3)
                        ++p4[h];
                    if (w->typ == ktP4)
                        ++p5[h];
                    if (w->typ == ktENiv) {
                        ++en[h];
                        if (s->pks[pkP3] == w->fach)
                            ++p3[h];
                    }
                }
            }
        std::vector<const TKWKursWahl*> ist(k->teilnehmer.begin(), k->teilnehmer.end());
        // Sorting by pointer makes this a comparison of sets that still notices a participant
        // entered twice.
        std::sort(ist.begin(), ist.end());
        std::sort(teiln.begin(), teiln.end());
        ASSERT_EQ(ist, teiln) << k->kuerzel.toStdString();
        for (int h = 1; h <= 4; ++h) {
            ASSERT_EQ(k->anzSchueler[h], anz[h]) << k->kuerzel.toStdString() << h;
            ASSERT_EQ(k->anzP3[h], p3[h]);
            ASSERT_EQ(k->anzP4[h], p4[h]);
            ASSERT_EQ(k->anzP5[h], p5[h]);
            ASSERT_EQ(k->anzENiv[h], en[h]);
            // g4 and g2 are never raised, since the model's choices use just ktGK, ktENiv and
            // ktP3. These two checks fail if a move touches a counter that should rest.
            ASSERT_EQ(k->anzGNiv4[h], g4[h]);
            ASSERT_EQ(k->anzGNiv2[h], g2[h]);
        }
    }
    // Pupils' grids and sport tables.
    for (const TKWSchueler* s : kw.schuelerliste) {
        TKWGrid<const TKWKurs*> grid;
        int anzSport = 0, gesSport = 0;
        std::map<QString, std::pair<int, int>> sa;
        // A theme wished twice counts twice: Ball, Ball and an empty wish give Ball a first number
        // of 2.
        for (const QString& wunsch : s->FSA)
            if (!wunsch.isEmpty())
                ++sa[wunsch].first;
        for (const TKWKursWahl* w : s->kurswahlen) {
            if (w->SportWunschRelevant()) {
                // Sport is counted in semesters, not in choices: one from 1 to 4 adds 4. The wish
                // side counts without a course, the booked side needs one.
                anzSport += w->bis - w->von + 1;
                if (w->Kurs()) {
                    gesSport += w->bis - w->von + 1;
                    for (int h = w->von; h <= w->bis; ++h) {
                        const QString art = w->Kurs()->valenzen.FindValenz(w->FachInSem(h))->Themen()[h];
                        if (!art.isEmpty())
                            ++sa[art].second;
                    }
                }
            }
            if (!w->Kurs())
                continue;
            for (int h = w->von; h <= w->bis; ++h)
                if (const TKWLeiste* l = w->Kurs()->GetLeisteInSem(h)) {
                    // Checked before writing, because a second course in the same slot would
                    // otherwise overwrite the first and hide the clash.
                    ASSERT_EQ(grid.at(l->Nummer(), KWSlot(h, w->elfer)), nullptr) << "doppelt belegt";
                    grid.at(l->Nummer(), KWSlot(h, w->elfer)) = w->Kurs();
                }
        }
        for (int nr = 1; nr <= 30; ++nr)
            for (int slot = -1; slot <= 4; ++slot)
                ASSERT_EQ(s->gesKurse.at(nr, slot), grid.at(nr, slot)) << s->schuelernr.toStdString() << " " << nr << "/" << slot;
        ASSERT_EQ(s->anzSportGKSem, anzSport);
        ASSERT_EQ(s->gesSportGKSem, gesSport);
        std::map<QString, std::pair<int, int>> ist;
        for (const TKWBelSAEintrag& e : s->belSA) {
            // The first entry without a theme ends the used part of the table.
            if (e.art.isEmpty())
                break;
            ist[e.art] = {e.gewuenscht, e.gebucht};
        }
        // The recount creates an entry only together with a count, while the table may still hold
        // a theme whose two numbers have dropped to zero. Such entries are removed before the
        // comparison.
        std::erase_if(ist, [](const auto& p) { return p.second == std::make_pair(0, 0); });
        ASSERT_EQ(ist, sa) << s->schuelernr.toStdString();
    }
}

} // namespace

// Runs 300 random steps on a fresh model for each of 40 seeds and recounts after the steps. Of the
// eight values of op, three move a course to another bar, three give a choice another course, one
// changes a pupil's choices or wishes, and one works on stored solutions and lists.
TEST(KWEigenschaften, BuchhaltungGleichNachzaehlung)
{
    const char* arten[] = {"", "Lauf", "Ball", "Tanz"};
    int platziert = 0, zugeordnet = 0;
    for (quint64 seed = 1; seed <= 40; ++seed) {
        Modell m;
        TKWRandom r(seed);
        TKW& kw = m.b.kw;
        for (TKWKurs* k : m.kurse)
            kw.optkurse.Add(k);
        std::vector<TKWLeiste*> l1, l2;
        std::vector<TKWKurs*> w;
        for (int schritt = 0; schritt < 300; ++schritt) {
            const int op = r.Random(8);
            if (op <= 2) {
                TKWKurs* k = m.kurse[static_cast<std::size_t>(r.Random(static_cast<int>(m.kurse.size())))];
                const int i = 1 + r.Random(2);
                // One index past the last bar stands for no bar: with eight bars, li is 0 to 8 and
                // 8 takes the course off.
                const int li = r.Random(static_cast<int>(m.leisten.size()) + 1);
                TKWLeiste* neu = li == static_cast<int>(m.leisten.size()) ? nullptr : m.leisten[static_cast<std::size_t>(li)];
                TKWLeiste* alt = k->GetLeiste(i);
                // The course is off its bar while the new one is checked, so its own old place is
                // not part of the check. If there is a message, the old bar is put back.
                k->SetLeiste(i, nullptr);
                QString msg;
                if (i == 1)
                    k->Leiste1OK(neu, msg);
                else
                    k->Leiste2OK(neu, msg);
                k->SetLeiste(i, msg.isEmpty() ? neu : alt);
                if (msg.isEmpty() && neu)
                    ++platziert;
            } else if (op <= 5) {
                TKWSchueler* s = m.schueler[static_cast<std::size_t>(r.Random(static_cast<int>(m.schueler.size())))];
                // The state has not changed here, so skipping the recount with this continue loses
                // nothing.
                if (s->kurswahlen.isEmpty())
                    continue;
                TKWKursWahl* wahl = s->kurswahlen[r.Random(s->kurswahlen.Count())];
                // Ten courses and two further values: 10 and 11 both mean no course, so two draws
                // in twelve try to release the choice.
                const int ki = r.Random(static_cast<int>(m.kurse.size()) + 2);
                TKWKurs* k = ki >= static_cast<int>(m.kurse.size()) ? nullptr : m.kurse[static_cast<std::size_t>(ki)];
                QString msg;
                wahl->KursOK(k, msg);
                if (msg.isEmpty())
                    wahl->SetKurs(k);
                if (msg.isEmpty() && k && k->GetLeiste(1))
                    ++zugeordnet;
            } else if (op == 6) {
                TKWSchueler* s = m.schueler[static_cast<std::size_t>(r.Random(static_cast<int>(m.schueler.size())))];
                const int a = r.Random(3);
                if (a == 0 && !s->kurswahlen.isEmpty()) {
                    TKWKursWahl* wahl = s->kurswahlen[r.Random(s->kurswahlen.Count())];
                    // Out and in again must leave grids and counters consistent, also for a choice
                    // that has a course. The pointer is used after the removal, so the choice has
                    // to outlive it.
                    s->RemoveKurswahl(wahl, true);
                    s->AddKurswahl(wahl);
                } else if (a == 1) {
                    TKWSAWuensche wu;
                    // The first of the four themes is empty and means no wish. The draws are
                    // independent, so the same theme can come up more than once.
                    for (QString& x : wu)
                        x = QString::fromLatin1(arten[r.Random(4)]);
                    s->SetSA(wu);
                } else {
                    s->OptWahlenFreisetzen();
                }
            } else {
                switch (r.Random(4)) {
                case 0:
                    kw.MerkeBesteLoesung();
                    break;
                case 1:
                    kw.SetzeBesteLoesung();
                    break;
                case 2:
                    kw.BackupOptListen(l1, l2, w);
                    // Changes nothing but an order, which the recount must not notice.
                    kw.optschueler.SortBy([](const TKWSchueler* a, const TKWSchueler* b) { return a->schuelernr > b->schuelernr; });
                    break;
                default:
                    // The lists are empty at the start of each seed, so a restore drawn before the
                    // first backup is left out.
                    if (!l1.empty())
                        kw.RestoreOptListen(l1, l2, w);
                    break;
                }
            }
            pruefeInvarianten(m);
            // The seed fixes the whole sequence of draws, so seed, step and op are enough to find
            // the failing change again.
            if (testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "seed " << seed << " step " << schritt << " op " << op;
                return;
            }
        }
    }
    // The sequences really exercise the bookkeeping.
    EXPECT_GT(platziert, 1000);
    // Both bounds are sums over the 40 seeds. They fail when the checks turn down so many moves
    // that the recount would pass on nearly empty plans.
    EXPECT_GT(zugeordnet, 80);
}
