// Year records: the three views, the office lists, presets and the loan
// amount; their insert, updates and the five list loads on the test server.
#include "kolvisfixture.h"

#include "datamodel/aktivebelegung.h"
#include "datamodel/applicationdata.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/faecherliste.h"
#include "datamodel/fachvorgabe.h"
#include "datamodel/gespeichertebelegung.h"
#include "datamodel/gruppe.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/kurseliste.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/modelerrors.h"
#include "datamodel/profil.h"
#include "datamodel/schulform.h"
#include "datamodel/schueler.h"
#include "datamodel/schule.h"
#include "datamodel/schulformvorgabensliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schulgliederungsliste.h"
#include "datamodel/schuljahr.h"

namespace orvik::test {

namespace {

// Adds one record to an office list without a database and returns it, so that a test can change
// it further, for example mark it as deleted. The defaults describe an ordinary pupil: normal
// status, no office, class kind kvaSEK2.
TJGD* jgd(TJGDListe& l, int stufe, TJahrgangsdatenStatus status = jgdsNormal, int sprecher = jgkKeineFunktion,
          TKlassenverbandArt art = kvaSEK2)
{
    auto* j = new TJGD;
    // The fields are filled while the record counts as loading, and it ends as clean, like one
    // read from the database.
    j->SetObjectState(posLoading);
    j->SetJGDStufe(stufe);
    j->SetStatus(status);
    j->SetKlassensprecher(sprecher);
    j->SetKlassenverbandart(art);
    j->SetObjectState(posClean);
    l.Add(j);
    return j;
}

TEST(Jahrgangsdaten, StatusRangeLinksOfTheViewsAndCaptions)
{
    TAktiveJahrgangsdaten a;
    // No database is open in this test. A pupil in state posEmpty would be read on first use, so
    // the record and its pupil are marked clean before their values are asked for.
    a.SetObjectState(posClean);
    a.Schueler()->SetObjectState(posClean);
    // 14 is the highest status accepted and 15 the first one refused, so a new status value moves
    // both checks.
    a.SetStatus(14);
    EXPECT_EQ(a.Status(), jgdsFortsetzungSprachlernklasse);
    EXPECT_EQ(fehlerVon([&] { a.SetStatus(15); }),
              QStringLiteral("Der Wert 15 liegt außerhalb des gültigen Bereichs für einen Jahrgangsdatenstatus."));
    // Without a group or division, the level, the group name and the school form raise an error,
    // while the division's caption is empty and the loan amount zero. Callers can show the last
    // two without checking the links first.
    EXPECT_EQ(fehlerVon([&] { a.Jahrgangsstufe(); }), QStringLiteral("Die Gruppe der Jahrgangsdaten ist nil."));
    EXPECT_EQ(fehlerVon([&] { a.Gruppenbezeichnung(); }), QStringLiteral("Die Gruppe der Jahrgangsdaten ist nil."));
    EXPECT_EQ(fehlerVon([&] { a.Schulform(); }), QStringLiteral("Das Schulgliederung der Jahrgangsdaten ist nil."));
    EXPECT_EQ(fehlerVon([&] { a.SetGruppe(nullptr); }), QStringLiteral("Diesen Jahrgangsdaten kann keine Gruppe zugewiesen werden."));
    EXPECT_EQ(a.Schulgliederungbezeichnung(), QString());
    EXPECT_TRUE(a.LehrmittelausleiheZuZahlen().isZero());

    // The pupil's own view of a year record refuses access to group and division objects, and its
    // pupil cannot be replaced from outside.
    TSchuelerJahrgangsdaten s;
    EXPECT_EQ(fehlerVon([&] { s.Gruppe(); }), QStringLiteral("Diese Jahrgangsdaten enthalten keine Informationen über Gruppen."));
    EXPECT_EQ(fehlerVon([&] { s.Schulgliederung(); }),
              QStringLiteral("Diese Jahrgangsdaten enthalten keine Informationen über Schulgliederungen."));
    EXPECT_EQ(fehlerVon([&] { s.SetSchueler(nullptr); }), QStringLiteral("Ein schüler kann für diese Jahrgangsdaten nicht gesetzt werden."));

    a.Schueler()->SetNachname(QStringLiteral("Lau"));
    a.Schueler()->SetRufname(QStringLiteral("Ida"));
    EXPECT_EQ(a.Caption(), a.Schueler()->Caption() + QStringLiteral(" - weitere Daten"));

    // The class kind picks the wording of the same office: kvaSEK2 speaks of the
    // Schülervertretung, kvaSEK1 and kvaSEK2Klassenverband of the Klassensprecher(in). No office
    // gives an empty text. The long and the short caption agree in each of these cases.
    const struct {
        TKlassenverbandArt art;
        int amt;
        const char* text;
    } aemter[] = {
        {kvaSEK2, jgkKlassensprecher, "Schülervertretung"},
        {kvaSEK2, jgkStellvertreter, "Stellv. Schülervertretung"},
        {kvaSEK1, jgkKlassensprecher, "Klassensprecher(in)"},
        {kvaSEK2Klassenverband, jgkStellvertreter, "Stellv. Klassensprecher(in)"},
        {kvaSEK1, jgkKeineFunktion, ""},
    };
    for (const auto& f : aemter) {
        a.SetKlassenverbandart(f.art);
        a.SetKlassensprecher(f.amt);
        EXPECT_EQ(a.FunktionAsCaption(), QString::fromUtf8(f.text));
        EXPECT_EQ(a.FunktionAsShortCaption(), QString::fromUtf8(f.text));
    }
    EXPECT_EQ(jahrgangsdatenStatusText(jgdsNormal), QStringLiteral("Normal"));
    EXPECT_EQ(jahrgangsdatenStatusText(jgdsFortsetzungSprachlernklasse), QStringLiteral("Fortsetzung der Sprachlernklasse"));
}

TEST(Jahrgangsdaten, GetLastSkipsDeletedRecords)
{
    TSchueler s;
    TSchuelerJahrgangsdatenListe& l = s.Jahrgangsdaten();
    for (int i = 0; i < 3; ++i) {
        auto* j = new TSchuelerJahrgangsdaten;
        j->SetObjectState(posClean);
        // Just the first record is external, so GetLastExternal has to walk back past the two
        // others.
        j->External = i == 0;
        l.Add(j);
    }
    l.GetItems(2)->SetObjectState(posDelete);
    // The start value -5 is no possible result, which shows that GetLast writes the index itself.
    int index = -5;
    EXPECT_EQ(l.GetLast(index), l.GetItems(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(s.GetLast(), l.GetItems(1));
    EXPECT_EQ(l.GetLastExternal(index), l.GetItems(0));
    EXPECT_EQ(index, 0);
    // Records already deleted (posDeleted) are skipped like those merely marked for deletion
    // (posDelete) above. When nothing is left the result is nullptr and the index -1.
    for (int i = 0; i < 3; ++i)
        l.GetItems(i)->SetObjectState(posDeleted);
    EXPECT_EQ(l.GetLast(index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(Jahrgangsdaten, OfficeListsCountRepresentativesAndLeavers)
{
    TJGDSListeForFunktionen l;
    EXPECT_FALSE(l.SindAlleAbgegangen()) << "an empty list";
    for (int i = 0; i < 40; ++i)
        jgd(l, 12);
    // 40 normal pupils in level 12 allow three representatives, while the 19 in the smaller list
    // below allow one.
    EXPECT_EQ(l.GetAnzahlVertreterSek2Max(12), 3);
    // One leaver and one record marked for deletion join the 40, and the count of the level must
    // stay at 40.
    jgd(l, 12, jgdsAbgang);
    jgd(l, 12)->SetObjectState(posDelete);
    EXPECT_EQ(l.GetCountOfJahrgangsstufe(12), 40) << "deleted and not normal entries do not count";
    TJGDSListeForFunktionen klein;
    for (int i = 0; i < 19; ++i)
        jgd(klein, 12);
    EXPECT_EQ(klein.GetAnzahlVertreterSek2Max(12), 1);
    // Of these three office holders two belong to level 12, and both count although one has left.
    // The holder in level 11 stays out. The 19 pupils from before hold no office and add nothing.
    jgd(klein, 12, jgdsAbgang, jgkKlassensprecher, kvaSEK2Klassenverband);
    jgd(klein, 12, jgdsNormal, jgkStellvertreter, kvaSEK2Klassenverband);
    jgd(klein, 11, jgdsNormal, jgkKlassensprecher, kvaSEK2Klassenverband);
    EXPECT_EQ(klein.GetAnzahlVertreterSek2(12), 2);

    TJGDSListeForKlassensprecher abgang;
    // A list with a single leaver counts as all gone, and one normal record is enough to turn the
    // answer to false.
    jgd(abgang, 5, jgdsAbgang);
    EXPECT_TRUE(abgang.SindAlleAbgegangen());
    jgd(abgang, 5);
    EXPECT_FALSE(abgang.SindAlleAbgegangen());
}

// A school year with division 5 (school form 2) and its groups: 3 "7b"
// (level 7), 4 "KK" (combined, level 3), 6 "Q1" (level 11), 8 "0", and
// group 9 without division; pupils 1 and 2; course 50 of German.
class JahrgangsdatenDbTest : public KolvisFixture {
protected:
    // The rows are written with plain SQL, past the model. The model then loads them from the top
    // down: the school year by its id, its divisions, and the groups of division 5. The year
    // records are left for each test to load.
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')"));
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (2, 'Gymnasium', 15, 'GY')"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (20, '2025/26', 1)"));
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (5, 2, 20)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, Jahrgangsstufe, Kombiklasse) VALUES "
                            "(3, 5, '7b', 7, 0), (4, 5, 'KK', 3, 1), (6, 5, 'Q1', 11, 0), (8, 5, '0', 0, 0), (9, NULL, 'X', 5, 0)"));
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (1, 'Ida', 'Lau', 'w'), (2, 'Ben', 'Ott', 'm')"));
        exec(QStringLiteral("INSERT INTO schueler (id) VALUES (1), (2)"));
        exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung) VALUES (30, 'Deutsch'), (31, 'Mathematik')"));
        exec(QStringLiteral("INSERT INTO kurs (Id, SchulgliederungId, Bezeichnung, FachId) VALUES (50, 5, 'D-GK1', 30)"));
        sj = std::make_unique<TSchuljahr>();
        sj->OID() = TtiOID(20);
        sj->Read();
        sj->Schulgliederungen().Read();
        sg = sj->Schulgliederungen().Find(TtiOID(5));
        // gruppe() goes through this pointer, so the set-up must stop here if the division is not
        // found.
        ASSERT_NE(sg, nullptr);
        sg->Gruppen().Read();
    }
    // Works for groups of division 5 only. Group 9 has no division and cannot be reached this way.
    TGruppe& gruppe(int id) { return *sg->Gruppen().Find(TtiOID(id)); }
    QVariant spalte(const char* col, int id)
    {
        // The column is put into the statement as text, so a caller may also pass an expression
        // such as a CAST. The id is bound as a value.
        return scalar(QStringLiteral("SELECT %1 FROM jahrgangsdaten WHERE Id = ?").arg(QLatin1String(col)), {id});
    }

    // The school year holds the division that sg points to, so it has to live as long as sg is
    // used.
    std::unique_ptr<TSchuljahr> sj;
    TSchulgliederung* sg = nullptr;
};

TEST_F(JahrgangsdatenDbTest, InsertWritesGroupAndLevelByKind)
{
    TSchueler s;
    s.OID() = TtiOID(1);
    s.SetObjectState(posClean);
    // A new record starts with support kind 300 and loan kind 500, even when nothing else is set.
    TSchuelerJahrgangsdaten* ohne = s.CreateNewJGD();
    EXPECT_EQ(ohne->FoerderungId(), TtiOID(300));
    EXPECT_EQ(ohne->LehrmittelausleiheId(), TtiOID(500));
    TSchuelerJahrgangsdaten* extern_ = s.CreateNewJGD();
    // Both names describe a year at another school. This record is stored with GruppeId NULL and
    // Schulform 0, whereas the untouched one above gets GruppeId -1.
    extern_->SetGruppenbezeichnung(QStringLiteral("5a"));
    extern_->SetSchulname(QStringLiteral("Grundschule Süd"));
    // The raw amount counts ten-thousandths, so 123500 is 12.3500. The check below reads the
    // column as text to compare all four decimals without a detour through floating point.
    extern_->SetLehrmittelGezahlterBetrag(Currency::fromRaw(123500));
    s.Jahrgangsdaten().Save();
    EXPECT_EQ(spalte("GruppeId", int(ohne->OID().AsInteger())).toInt(), -1);
    EXPECT_TRUE(spalte("GruppeId", int(extern_->OID().AsInteger())).isNull());
    EXPECT_EQ(spalte("Schulform", int(extern_->OID().AsInteger())).toInt(), 0);
    EXPECT_EQ(spalte("CAST(LehrmittelGezahlterBetrag AS CHAR)", int(extern_->OID().AsInteger())).toString(), QStringLiteral("12.3500"));

    auto* kombi = TBaseObject::CreateNew<TAktiveJahrgangsdaten>(&gruppe(4).Jahrgangsdaten());
    // Setting the pupil's id is enough for the insert, so the pupil is not loaded here.
    kombi->Schueler()->OID() = TtiOID(1);
    kombi->SetJahrgangsstufeKombi(3);
    gruppe(4).Jahrgangsdaten().Add(kombi);
    auto* normal = TBaseObject::CreateNew<TAktiveJahrgangsdaten>(&gruppe(3).Jahrgangsdaten());
    normal->Schueler()->OID() = TtiOID(2);
    // Both records are given a level, but it is stored just for the combined group 4. In group 3
    // the column stays NULL, because there the level is that of the group.
    normal->SetJahrgangsstufeKombi(7);
    gruppe(3).Jahrgangsdaten().Add(normal);
    gruppe(4).Jahrgangsdaten().Save();
    gruppe(3).Jahrgangsdaten().Save();
    EXPECT_EQ(spalte("Jahrgangsstufe", int(kombi->OID().AsInteger())).toInt(), 3);
    EXPECT_EQ(spalte("GruppeId", int(kombi->OID().AsInteger())).toInt(), 4);
    EXPECT_TRUE(spalte("Jahrgangsstufe", int(normal->OID().AsInteger())).isNull());
    EXPECT_TRUE(spalte("Schulname", int(normal->OID().AsInteger())).isNull());
}

TEST_F(JahrgangsdatenDbTest, HistoryRowsByTheirGroup)
{
    // Each row stands for one case: 11 has no group, 12 has group Q1 and a stored level 0, 13 has
    // the group named "0", 14 has the group id -1 and 15 is an open row in 7b.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Jahrgangsstufe, EndDatum, Schulname, Gruppenbezeichnung, "
                        "LehrmittelGezahlterBetrag, Status) VALUES "
                        "(11, 1, NULL, 4, '2020-07-31', 'Grundschule', '4c', 12.35, 1), (12, 1, 6, 0, '2025-07-31', NULL, NULL, NULL, 0), "
                        "(13, 1, 8, NULL, NULL, NULL, NULL, NULL, 0), (14, 1, -1, NULL, NULL, 'Eigen', NULL, NULL, 0), "
                        "(15, 1, 3, NULL, NULL, NULL, NULL, NULL, 0)"));
    TSchueler s;
    s.OID() = TtiOID(1);
    s.SetObjectState(posClean);
    TSchuelerJahrgangsdatenListe& h = s.Jahrgangsdaten();
    h.Read();
    QStringList ids;
    for (int i = 0; i < h.Count(); ++i)
        ids << QString::number(h.GetItems(i)->OID().AsInteger());
    // The ended years come in order of their end date, 2020 before 2025, followed by the rows
    // without an end date.
    EXPECT_EQ(ids.join(QLatin1Char(',')), QStringLiteral("11,12,14,15")) << "group \"0\" left out, open rows last";
    const TSchuelerJahrgangsdaten* alt = h.Find(TtiOID(11));
    EXPECT_TRUE(alt->External);
    EXPECT_EQ(alt->Gruppenbezeichnung(), QStringLiteral("4c"));
    EXPECT_EQ(alt->LehrmittelGezahlterBetrag(), Currency::fromRaw(123500));
    EXPECT_EQ(alt->Status(), jgdsVersetzung);
    TSchuelerJahrgangsdaten* q1 = h.Find(TtiOID(12));
    // The stored level is 0, so the level 11 comes from group Q1. JGStufeNull still stays false,
    // because the column held a value and was not NULL. Row 15 has NULL there and sets the flag.
    EXPECT_EQ(q1->Jahrgangsstufe(), 11);
    EXPECT_FALSE(q1->JGStufeNull);
    // The row has no school name of its own, so the name of the school in the database is used.
    // The division's caption is the name of its school year.
    EXPECT_EQ(q1->Schulname(), QStringLiteral("Gymnasium Nord"));
    EXPECT_EQ(q1->Schulgliederungbezeichnung(), QStringLiteral("2025/26"));
    EXPECT_EQ(q1->Schulform()->OID(), TtiOID(2));
    const TSchuelerJahrgangsdaten* eigen = h.Find(TtiOID(14));
    EXPECT_TRUE(eigen->External) << "a row of no group reads like one without a group";
    EXPECT_EQ(eigen->Schulname(), QStringLiteral("Eigen"));
    EXPECT_TRUE(h.Find(TtiOID(15))->JGStufeNull);

    // The paid flag merely makes the record differ so that Save writes it. The update stores the
    // level 11 in place of the 0 in row 12, but leaves NULL in row 15, as JGStufeNull asks.
    q1->SetLehrmittelBezahlt(true);
    h.Save();
    EXPECT_EQ(spalte("Jahrgangsstufe", 12).toInt(), 11);
    h.Find(TtiOID(15))->SetLehrmittelBezahlt(true);
    h.Save();
    EXPECT_TRUE(spalte("Jahrgangsstufe", 15).isNull());

    // Group 9 exists but has no division, so the row fits neither a year at this school nor one
    // without a group.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId) VALUES (16, 1, 9)"));
    // A second pupil object starts with an unread list. The rows 11, 12, 14 and 15 would load on
    // their own, yet one row of unclear kind must leave the list empty.
    TSchueler s2;
    s2.OID() = TtiOID(1);
    s2.SetObjectState(posClean);
    EXPECT_EQ(fehlerVon([&] { s2.Jahrgangsdaten().Read(); }),
              QStringLiteral("Die Art der Jahrgangsdaten mit der Id 16 kann nicht eindeutig bestimmt werden."));
    EXPECT_EQ(s2.Jahrgangsdaten().Count(), 0) << "the failed load keeps nothing";
}

TEST_F(JahrgangsdatenDbTest, GroupListsReadThisAndTheOfficeUpdate)
{
    exec(QStringLiteral("INSERT INTO profil (Id, Bezeichnung) VALUES (70, 'Musik'), (71, 'Sport')"));
    // Record 21 starts with an update counter of 4, so that the checks can tell a counter that was
    // read or raised from a default. Record 22 leaves its optional columns NULL to show that the
    // lists load such rows too.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, UpdateCount, SchuelerId, GruppeId, Jahrgangsstufe, ProfilID, Profil2ID, "
                        "Klassensprecher, FoerderungId) VALUES (21, 4, 1, 4, 3, 70, 71, 1, 300), (22, 0, 2, 4, NULL, NULL, NULL, 0, NULL)"));
    TAktiveJahrgangsdatenListe& l = gruppe(4).Jahrgangsdaten();
    l.Read();
    ASSERT_EQ(l.Count(), 2);
    TAktiveJahrgangsdaten* a = l.Find(TtiOID(21));
    EXPECT_EQ(a->JahrgangsstufeKombi(), 3);
    EXPECT_EQ(a->Schueler()->OID(), TtiOID(1));
    EXPECT_EQ(a->Schueler()->ObjectState(), posEmpty) << "the pupil is read when first needed";
    EXPECT_EQ(a->Gruppenbezeichnung(), QStringLiteral("KK"));
    EXPECT_EQ(a->Schulgliederungbezeichnung(), QStringLiteral("2025/26"));

    // A separate group object is used because the list of group 4 is already filled. ReadPK loads
    // a short form: record and pupil stay in state posPK, but the pupil's name and sex are there
    // without another read.
    TGruppe kk;
    kk.OID() = TtiOID(4);
    kk.SetObjectState(posClean);
    kk.Jahrgangsdaten().ReadPK();
    ASSERT_EQ(kk.Jahrgangsdaten().Count(), 2);
    const TAktiveJahrgangsdaten* n = kk.Jahrgangsdaten().Find(TtiOID(21));
    EXPECT_EQ(n->ObjectState(), posPK);
    EXPECT_EQ(n->Schueler()->ObjectState(), posPK);
    EXPECT_EQ(n->Schueler()->Nachname(), QStringLiteral("Lau"));
    EXPECT_EQ(n->Schueler()->Geschlecht(), gWeiblich);

    // ReadThis needs nothing but the id, so a single record can be loaded without its group or
    // list.
    TAktiveJahrgangsdaten dies;
    dies.OID() = TtiOID(21);
    dies.ReadThis();
    EXPECT_EQ(dies.ProfilId(), TtiOID(70));
    EXPECT_EQ(dies.Profil2ID(), TtiOID(71));
    EXPECT_EQ(dies.Profil()->Bezeichnung(), QStringLiteral("Musik"));
    EXPECT_EQ(dies.UUpdateCount(), 4);

    TJGDSListeForKlassensprecher& aemter = gruppe(4).JGDSListeForKlassensprecher();
    aemter.Read();
    ASSERT_EQ(aemter.Count(), 2);
    // The order of the two entries is not relied on, so record 21 is picked by its id.
    TJGD* amt = aemter.GetItems(0)->OID() == TtiOID(21) ? aemter.GetItems(0) : aemter.GetItems(1);
    EXPECT_EQ(amt->Klassensprecher(), jgkKlassensprecher);
    EXPECT_EQ(amt->JGDStufe(), 3);
    EXPECT_EQ(amt->Schueler()->Rufname(), QStringLiteral("Ida"));
    // The office list brings the pupil along fully read, unlike the group list above, where the
    // pupil was still posEmpty.
    EXPECT_EQ(amt->Schueler()->ObjectState(), posClean);
    amt->SetKlassensprecher(jgkStellvertreter);
    amt->SetSchuelersprecher(jssSchuelersprecher);
    // These columns change behind the loaded list while the update counter stays at 4, so the save
    // passes its counter check. Had it written the whole record, the old values 300 and 3 would be
    // back.
    exec(QStringLiteral("UPDATE jahrgangsdaten SET FoerderungId = NULL, Jahrgangsstufe = 9 WHERE Id = 21"));
    aemter.Save();
    EXPECT_EQ(spalte("Klassensprecher", 21).toInt(), 2);
    EXPECT_EQ(spalte("Schuelersprecher", 21).toInt(), 1);
    EXPECT_TRUE(spalte("FoerderungId", 21).isNull()) << "only the office columns are written";
    EXPECT_EQ(spalte("Jahrgangsstufe", 21).toInt(), 9);
    // The save raises the counter from 4 to 5. The next save expects to find 5 again.
    EXPECT_EQ(spalte("UpdateCount", 21).toInt(), 5);

    amt->SetKlassensprecher(jgkKeineFunktion);
    // A foreign change is imitated by moving the counter to 40. The entry still holds 5, so its
    // update must fail and not overwrite the other change.
    exec(QStringLiteral("UPDATE jahrgangsdaten SET UpdateCount = 40 WHERE Id = 21"));
    EXPECT_FALSE(fehlerVon([&] { aemter.Save(); }).isEmpty()) << "the counter guard";

    // The division's list gathers the records of its groups. The two rows here both belong to
    // group 4, so each entry has to name its own group.
    TJGDSListeForFunktionen& sgAemter = sg->JGDSListeForFunktionen();
    sgAemter.Read();
    EXPECT_EQ(sgAemter.Count(), 2);
    EXPECT_EQ(sgAemter.GetItems(0)->Gruppenbezeichnung(), QStringLiteral("KK"));
}

TEST_F(JahrgangsdatenDbTest, EnrolmentsByTheKindOfTheirRecord)
{
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId) VALUES (31, 1, 3)"));
    // The enrolment has no subject of its own. The subject, German, is known through course 50.
    exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId, KursId, FachId, Von, Bis) VALUES (80, 31, 50, NULL, 1, 2)"));
    TAktiveJahrgangsdatenListe& l = gruppe(3).Jahrgangsdaten();
    l.Read();
    TBelegungenListe& aktiv = l.GetItems(0)->Belegungen();
    aktiv.Read();
    ASSERT_EQ(aktiv.Count(), 1);
    // The list creates its entries by the kind of the record that owns it. Under a group's record
    // they are TAktiveBelegung with a link to the course object, under a pupil's history
    // TGespeicherteBelegung with the course name as text. The same row 80 is read both ways here.
    const auto* b = dynamic_cast<const TAktiveBelegung*>(aktiv.GetItems(0));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->Kurs(), nullptr) << "the course is found in the group's division";
    EXPECT_EQ(b->Kurs()->OID(), TtiOID(50));

    TSchueler s;
    s.OID() = TtiOID(1);
    s.SetObjectState(posClean);
    s.Jahrgangsdaten().Read();
    TBelegungenListe& alt = s.Jahrgangsdaten().GetItems(0)->Belegungen();
    alt.Read();
    ASSERT_EQ(alt.Count(), 1);
    const auto* g = dynamic_cast<const TGespeicherteBelegung*>(alt.GetItems(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Kursbezeichnung(), QStringLiteral("D-GK1"));

    // A preset for both half-years adds the second alone when the first is taken.
    TFachVorgabe vorgabe;
    vorgabe.SetFachId(TtiOID(30));
    TAktiveJahrgangsdaten* a = l.GetItems(0);
    // Cutting the enrolment back to the first half-year opens the gap that the preset has to fill.
    // The course's subject 30 matches that of the preset, so one entry from 2 to 2 is added. It is
    // new and not yet saved.
    const_cast<TAktiveBelegung*>(b)->SetBis(1);
    a->FachvorgabeDurchsetzen(vorgabe);
    ASSERT_EQ(aktiv.Count(), 2);
    EXPECT_EQ(aktiv.GetItems(1)->Von(), 2);
    EXPECT_EQ(aktiv.GetItems(1)->Bis(), 2);
    EXPECT_EQ(aktiv.GetItems(1)->ObjectState(), posCreate);
    // The entries 1 to 1 and 2 to 2 now cover the preset together, so applying it again adds
    // nothing.
    a->FachvorgabeDurchsetzen(vorgabe);
    EXPECT_EQ(aktiv.Count(), 2) << "both halves covered";
}

TEST_F(JahrgangsdatenDbTest, LoanAmountFromTheSchoolFormRate)
{
    // The rate of 40 is stored for level 7 of school form 2, which is where group 3 belongs. The
    // loan kind 510 charges 50 percent, hence 20.
    exec(QStringLiteral("INSERT INTO schulformvorgaben (Id, Schulform, LAS7) VALUES (90, 2, 40)"));
    exec(QStringLiteral("INSERT INTO lehrmittelausleihe (Id, Bezeichnung, Prozent, LeihtAus) VALUES (510, 'halb', 50, 1)"));
    TSchulformVorgabensListe& v = ApplicationData().Schule()->SchulformVorgaben();
    // The rates belong to the shared application data, so they are read just when the list is
    // still empty.
    if (v.IsEmpty())
        v.Read();
    auto* a = TBaseObject::CreateNew<TAktiveJahrgangsdaten>(&gruppe(3).Jahrgangsdaten());
    gruppe(3).Jahrgangsdaten().Add(a);
    a->SetLehrmittelausleihe(ApplicationData().Lehrmittelausleihen()->Find(510));
    EXPECT_EQ(a->LehrmittelausleiheZuZahlen(), Currency::fromUnits(20));
    a->SetLehrmittelausleihe(ApplicationData().Lehrmittelausleihen()->GetKeine());
    EXPECT_TRUE(a->LehrmittelausleiheZuZahlen().isZero()) << "no books lent";
    // The smallest step is 0.0001. 0.00005 is half a step and goes to the even 0, while 0.00015 is
    // one and a half steps and goes to the even 2.
    EXPECT_EQ(CurrencyAusDouble(0.00005), Currency::fromRaw(0)) << "halves to even";
    EXPECT_EQ(CurrencyAusDouble(0.00015), Currency::fromRaw(2));
}

TEST_F(JahrgangsdatenDbTest, NewPupilGetsOneRecordWhenAsked)
{
    auto neu = std::unique_ptr<TSchueler>(TBaseObject::CreateNew<TSchueler>());
    neu->SetNachname(QStringLiteral("Neu"));
    neu->SetRufname(QStringLiteral("Nina"));
    neu->SetGeschlecht(gWeiblich);
    // The pupil has no year record yet, so the option makes Save add one, with the usual support
    // kind 300.
    neu->Save(TSchueler::cWithNewJGDIfNotExist);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId = ?"), {neu->OID().AsInteger()}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FoerderungId FROM jahrgangsdaten WHERE SchuelerId = ?"), {neu->OID().AsInteger()}).toInt(), 300);

    auto zweiter = std::unique_ptr<TSchueler>(TBaseObject::CreateNew<TSchueler>());
    zweiter->SetNachname(QStringLiteral("Mit"));
    zweiter->SetRufname(QStringLiteral("Max"));
    zweiter->SetGeschlecht(gMaennlich);
    // This pupil brings an unsaved record along. It counts as existing, so Save stores it and adds
    // no second one.
    TSchuelerJahrgangsdaten* eigene = zweiter->CreateNewJGD();
    eigene->SetGruppenbezeichnung(QStringLiteral("extern"));
    zweiter->Save(TSchueler::cWithNewJGDIfNotExist);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId = ?"), {zweiter->OID().AsInteger()}).toInt(), 1);
}

} // namespace

} // namespace orvik::test
