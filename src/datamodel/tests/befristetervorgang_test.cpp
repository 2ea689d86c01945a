// Time-limited events of a pupil, textbook-loan kinds and the special
// needs of a year record, in memory and on the test server.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/befristetervorgang.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/schueler.h"
#include "datamodel/sonderpaedliste.h"

namespace orvik::test {

namespace {

QDateTime tag(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Adds an event that looks as if it had been read: the setters run under posLoading and the state
// is then set to clean. The start is set before the end, because an end before the start is
// replaced by the start.
TBefristeterVorgang* vorgang(TBefristeteVorgaengeListe& l, const QString& text, QDateTime von, QDateTime bis)
{
    auto* v = new TBefristeterVorgang;
    v->SetObjectState(posLoading);
    v->SetVorgang(text);
    v->SetVon(von);
    v->SetBis(bis);
    v->SetObjectState(posClean);
    l.Add(v);
    return v;
}

TEST(BefristeterVorgang, CurrentDaysWordsAndLabels)
{
    TBefristeteVorgaengeListe liste;
    TBefristeterVorgang* ausland = vorgang(liste, QStringLiteral("Auslandsaufenthalt"), tag(2026, 3, 1), tag(2026, 3, 30));
    // Both ends of the range count: the event runs from 1 to 30 March, so the 30th is still
    // current although Bis is midnight of that day, and the 31st is not.
    const struct {
        int tagImMaerz;
        bool aktuell;
    } tage[] = {{1, true}, {15, true}, {30, true}, {31, false}};
    for (const auto& t : tage)
        EXPECT_EQ(ausland->IstAktuellAbgaengerRelevant(QDate(2026, 3, t.tagImMaerz)), t.aktuell) << t.tagImMaerz;
    // The long text is reduced to the word found in it, which the label then uses.
    EXPECT_EQ(ausland->BefristungsWort(), QStringLiteral("Ausland"));
    EXPECT_EQ(liste.AktuellAbgaengerGrund(QDate(2026, 3, 15)), QStringLiteral(" (Befr. Vorgang:  Ausland)"));

    // This text contains two of the words, and both are reported, joined by a slash. With two
    // current events the label changes to the plural and lists them separated by a comma.
    TBefristeterVorgang* beide =
        vorgang(liste, QStringLiteral("Beurlaubung wegen Schüleraustausch"), tag(2026, 3, 10), tag(2026, 3, 20));
    EXPECT_EQ(beide->BefristungsWort(), QStringLiteral("Schüleraustausch/Beurlaubung"));
    EXPECT_EQ(liste.AktuellAbgaengerGrund(QDate(2026, 3, 15)),
              QStringLiteral(" (Befr. Vorgänge:  Ausland,Schüleraustausch/Beurlaubung)"));
    EXPECT_TRUE(liste.IstAktuellAbgaenger(QDate(2026, 3, 15)));
    // Both events have ended by 1 April, so there is no reason text at all.
    EXPECT_EQ(liste.AktuellAbgaengerGrund(QDate(2026, 4, 1)), QString());
    ausland->SetObjectState(posDelete);
    EXPECT_FALSE(ausland->IstAktuellAbgaengerRelevant(QDate(2026, 3, 15))) << "marked for deletion";
}

TEST(BefristeterVorgang, EmptinessCaseOfTheWordsAndTheEndDate)
{
    TBefristeterVorgang neu;
    neu.SetObjectState(posClean);
    // A new event already starts today and still counts as empty; setting an end three days later
    // changes that.
    EXPECT_TRUE(neu.IsEmpty());
    EXPECT_EQ(neu.Von().date(), QDate::currentDate());
    neu.SetBis(QDateTime(QDate::currentDate().addDays(3), QTime(0, 0)));
    EXPECT_FALSE(neu.IsEmpty());
    EXPECT_FALSE(neu.IstAbgaengerRelevant()) << "no word in the text";

    // Case is ignored for a to z only. A capital Ü therefore spoils the match, while the same word
    // with a small ü in capitals is found.
    const struct {
        QString text;
        bool relevant;
    } faelle[] = {
        {QStringLiteral("SCHÜLERAUSTAUSCH"), false},
        {QStringLiteral("SCHüLERAUSTAUSCH"), true},
        {QStringLiteral("längere abwesenheit"), true},
        {QStringLiteral("Krankheit"), false},
    };
    for (const auto& f : faelle) {
        TBefristeterVorgang v;
        v.SetObjectState(posClean);
        v.SetVorgang(f.text);
        EXPECT_EQ(v.IstAbgaengerRelevant(), f.relevant) << f.text.toStdString();
    }

    TBefristeterVorgang v;
    v.SetObjectState(posClean);
    // The end lies nine days before the start and is replaced by it; a null end gives the start as
    // well.
    v.SetVon(tag(2026, 5, 10));
    v.SetBis(tag(2026, 5, 1));
    EXPECT_EQ(v.Bis(), tag(2026, 5, 10)) << "an end before the start stores the start";
    v.SetBis(QDateTime());
    EXPECT_EQ(v.Bis(), tag(2026, 5, 10));
}

TEST(Lehrmittelausleihe, FixedKindsAndEmptiness)
{
    TLehrmittelausleihenListe liste;
    auto* a = new TLehrmittelausleihe;
    // The only entry has the id 504, which GetStandardBeiBUT finds, while GetKeine comes back with
    // nothing.
    a->OID() = TtiOID(504);
    liste.Add(a);
    EXPECT_EQ(liste.GetKeine(), nullptr);
    EXPECT_EQ(liste.GetStandardBeiBUT(), a);
    EXPECT_TRUE(a->IsEmpty());
    a->SetProzent(50);
    EXPECT_FALSE(a->IsEmpty());
    // The clone must keep the id as well as the percentage, or Find(504) would return null here.
    std::unique_ptr<TLehrmittelausleihenListe> kopie(liste.Clone());
    EXPECT_EQ(kopie->Find(504)->Prozent(), 50.0);
}

TEST(Sonderpaed, DuplicateNamesCompareTrimmedWithoutCaseOfAToZ)
{
    TSonderpaedListe liste;
    // The first two names are equal once trimmed and put in capitals, the last two are not,
    // because ö and Ö stay different.
    const char* namen[] = {"Lernen", " LERNEN ", "Hören", "HÖREN"};
    for (int i = 0; i < 4; ++i) {
        auto* s = new TSonderpaed;
        // The ids must differ, since IsValid takes an entry with the same OID for itself.
        s->OID() = TtiOID(i + 1);
        s->SetObjectState(posLoading);
        s->SetBezeichnung(QString::fromUtf8(namen[i]));
        s->SetObjectState(posClean);
        liste.Add(s);
    }
    TtiObjectErrors fehler;
    EXPECT_FALSE(liste.GetItems(1)->IsValid(fehler));
    // One error only, and it quotes the checked entry's own name without its blanks.
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler.first().ErrorMessage, QStringLiteral("SonderPaed: Eine Bezeichnung \"LERNEN\" ist mehrfach vorhanden."));
    EXPECT_EQ(fehler.first().PropName, QStringLiteral("SonderPaed"));
    fehler.clear();
    EXPECT_TRUE(liste.GetItems(2)->IsValid(fehler)) << "umlauts keep their case";
}

TEST(JGDSonderpaed, AddAndDeleteFollowTheLinkState)
{
    TSchuelerJahrgangsdaten jgd;
    TJGDSonderpaedListe& l = jgd.JGDSonderpaedListe();
    TSonderpaed lernen;
    lernen.OID() = TtiOID(7);
    // Stands for a link already stored, so deleting it has to leave a mark for the next save
    // instead of dropping it.
    auto* gespeichert = new TJGDSonderpaed;
    gespeichert->SetSonderpaedId(lernen.OID());
    gespeichert->SetObjectState(posClean);
    l.Add(gespeichert);

    l.DeleteSonderpaed(lernen);
    EXPECT_EQ(gespeichert->ObjectState(), posDelete);
    l.AddSonderpaed(lernen);
    EXPECT_EQ(gespeichert->ObjectState(), posClean) << "the stored link comes back";
    // Adding the need again revives the old link rather than creating a second one.
    EXPECT_EQ(l.Count(), 1);

    // Now the same link stands for one that was not saved yet. Deleting it leads straight to
    // posDeleted, as there is no row to remove, and adding it again returns it to posCreate.
    gespeichert->SetObjectState(posCreate);
    l.DeleteSonderpaed(lernen);
    EXPECT_EQ(gespeichert->ObjectState(), posDeleted) << "an unsaved link is discarded";
    EXPECT_EQ(l.FindSonderpaed(lernen, false), nullptr);
    l.AddSonderpaed(lernen);
    EXPECT_EQ(gespeichert->ObjectState(), posCreate) << "inserted again";
    // The link finds its year record through the list it was added to.
    EXPECT_EQ(gespeichert->Jahrgangsdaten(), &jgd);
}

// Logs in and connects the user before each test, then stores a person and a pupil who share the
// id 1. The rows of the tests refer to that pupil.
class VorgangDbTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (1, 'Ida', 'Lau', 'w')"));
        exec(QStringLiteral("INSERT INTO schueler (id) VALUES (1)"));
    }
};

TEST_F(VorgangDbTest, EventsAreWrittenAndReadThroughTheirSetters)
{
    // Event 10 has no end and event 11 ends four days before it starts, so both must be read back
    // with the start as their end.
    exec(QStringLiteral("INSERT INTO befristetervorgang (Id, UpdateCount, Vorgang, Von, Bis, SchuelerId) VALUES "
                        "(10, 2, 'Ausland', '2026-03-01', NULL, 1), (11, 0, 'Ferien', '2026-03-05', '2026-03-01', 1)"));
    // The pupil only gets an id and is not read, which is enough for reading the events.
    TSchueler s;
    s.OID() = TtiOID(1);
    s.BefristeteVorgaenge().Read();
    TBefristeteVorgaengeListe& l = s.BefristeteVorgaenge();
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Find(TtiOID(10))->Bis(), tag(2026, 3, 1)) << "no end reads as the start";
    EXPECT_EQ(l.Find(TtiOID(11))->Bis(), tag(2026, 3, 5));
    // With the end equal to the start, the event is current on that one day only.
    EXPECT_TRUE(l.Find(TtiOID(10))->IstAktuellAbgaengerRelevant(QDate(2026, 3, 1)));
    EXPECT_FALSE(l.Find(TtiOID(10))->IstAktuellAbgaengerRelevant(QDate(2026, 3, 2)));
    EXPECT_EQ(l.Find(TtiOID(10))->Schueler(), &s);
    EXPECT_EQ(s.ObjectState(), posEmpty) << "the list read leaves the pupil alone";

    l.Find(TtiOID(10))->SetVorgang(QStringLiteral("Auslandsjahr"));
    // The new event is given no pupil here; the check of SchuelerId below shows that saving takes
    // it from the list's pupil.
    auto* neu = TBaseObject::CreateNew<TBefristeterVorgang>(&l);
    neu->SetVorgang(QStringLiteral("Beurlaubung"));
    l.Add(neu);
    l.Find(TtiOID(11))->SetDeleted(true);
    l.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgang FROM befristetervorgang WHERE Id = 10")).toString(), QStringLiteral("Auslandsjahr"));
    // The row began with an UpdateCount of 2, and the one save raised it to 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT UpdateCount FROM befristetervorgang WHERE Id = 10")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SchuelerId FROM befristetervorgang WHERE Vorgang = 'Beurlaubung'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM befristetervorgang WHERE Id = 11")).toInt(), 0);

    // Simulates a change by someone else: the object still knows the count 3 while the row has 9,
    // so the save has to fail instead of overwriting.
    exec(QStringLiteral("UPDATE befristetervorgang SET UpdateCount = 9 WHERE Id = 10"));
    l.Find(TtiOID(10))->SetVorgang(QStringLiteral("Ausland"));
    EXPECT_FALSE(fehlerVon([&] { l.Save(); }).isEmpty()) << "the guarded update sees the other change";
}

TEST_F(VorgangDbTest, LoanKindsDeleteSoftlyAndNeedLinksInsertAndDelete)
{
    TLehrmittelausleihenListe* kinds = ApplicationData().Lehrmittelausleihen();
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(kinds->GetKeine(), nullptr);
    EXPECT_FALSE(kinds->GetKeine()->LeihtAus());
    auto* neu = TBaseObject::CreateNew<TLehrmittelausleihe>(kinds);
    neu->SetBezeichnung(QStringLiteral("halb"));
    neu->SetProzent(50);
    kinds->Add(neu);
    kinds->Save();
    // Taken after the first save and used below to find the row again.
    const TtiOID id = neu->OID();
    neu->SetDeleted(true);
    kinds->Save();
    // The row stays in the table and only its Deleted column is set, so a fresh list still reads
    // the kind, in the state posDeleted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM lehrmittelausleihe WHERE Id = ?"), {id.AsInteger()}).toInt(), 1);
    TLehrmittelausleihenListe frisch;
    frisch.Read();
    EXPECT_EQ(frisch.Find(TtiOID(id))->ObjectState(), posDeleted);
    // A single object can be read by its id alone, even though the kind is marked deleted.
    TLehrmittelausleihe einzel;
    einzel.OID() = id;
    einzel.Read();
    EXPECT_EQ(einzel.Prozent(), 50.0);

    exec(QStringLiteral("INSERT INTO sonderpaed (Id, Bezeichnung) VALUES (5, 'Lernen'), (6, 'Sehen')"));
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId) VALUES (40, 1, NULL)"));
    // Link 61 points to the need 99, which does not exist in sonderpaed.
    exec(QStringLiteral("INSERT INTO jgdsonderpaed (Id, JahrgangsdatenId, SonderpaedID) VALUES (60, 40, 6), (61, 40, 99)"));
    TSchuelerJahrgangsdaten jgd;
    jgd.OID() = TtiOID(40);
    jgd.SetObjectState(posClean);
    TJGDSonderpaedListe& needs = jgd.JGDSonderpaedListe();
    needs.Read();
    ASSERT_EQ(needs.Count(), 2);
    EXPECT_EQ(needs.Find(TtiOID(60))->Caption(), QStringLiteral("Sehen"));
    EXPECT_EQ(needs.Find(TtiOID(61))->Sonderpaed(), nullptr) << "a missing need leaves the link without need";
    TSonderpaed* lernen = ApplicationData().SonderpaedListe()->Find(5);
    ASSERT_NE(lernen, nullptr);
    needs.AddSonderpaed(*lernen);
    needs.DeleteSonderpaed(*ApplicationData().SonderpaedListe()->Find(6));
    needs.Save();
    // Need 5 was added and the row for 6 is really gone, unlike the loan kind above. The link to
    // 99 was not touched and stays.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(SonderpaedID ORDER BY SonderpaedID) FROM jgdsonderpaed WHERE JahrgangsdatenId = 40"))
                  .toString(),
              QStringLiteral("5,99"));
}

} // namespace

} // namespace orvik::test
