// The lookup tables, places, ISO countries and attributes on the project's
// KolViS schema, and the context's cached lists.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/attributtypenliste.h"
#include "datamodel/bezeichnungtables.h"
#include "datamodel/foerderungenliste.h"
#include "datamodel/herkuenfteliste.h"
#include "datamodel/konfessionenliste.h"
#include "datamodel/krankenkassenliste.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/laenderliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/orteliste.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/sonderpaedliste.h"
#include "datamodel/visquery.h"

#include <memory>

namespace orvik::test {

namespace {

// Takes lookup lists through reading, finding, changing and saving, and compares the objects with
// what raw SQL sees in the tables. A list is either a local object that the test reads itself, or
// it comes from ApplicationData(), which reads it on first use and keeps it until Flush. Saving
// follows each entry's ObjectState, and the UpdateCount read with a row reveals a change made
// elsewhere in the meantime. Several tests compare TVisQuery::StatementCount() around a call to
// show whether the database was asked at all. The user must be connected before the lists are
// used, which SetUp does.
class LookupTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    }
};

TEST_F(LookupTest, GenericVisitorsFindTheirTableThroughTheMaps)
{
    exec(QStringLiteral("INSERT INTO krankenkasse (Id, Bezeichnung) VALUES (10, 'AOK'), (11, 'BKK')"));
    exec(QStringLiteral("INSERT INTO konfession (Id, Kennzahl, Bezeichnung, StatRel, Deleted) VALUES (20, 'EV', 'evangelisch', 1, 0), "
                        "(21, 'RK', 'katholisch', 0, 1)"));
    TKrankenkassenListe kassen;
    kassen.Read();
    ASSERT_EQ(kassen.Count(), 2);
    EXPECT_EQ(kassen.Find(TtiOID(11))->Bezeichnung(), QStringLiteral("BKK"));

    TKonfessionenListe konf;
    konf.Read();
    ASSERT_EQ(konf.Count(), 2);
    EXPECT_TRUE(konf.Find(TtiOID(20))->StatRel());
    EXPECT_EQ(konf.Find(TtiOID(21))->ObjectState(), posDeleted) << "soft-deleted entries stay in the list";
    // The search by code returns deleted entries too, so a caller that wants only valid ones has
    // to look at the state.
    EXPECT_EQ(konf.FindByKennzahl(QStringLiteral("RK")), konf.Find(TtiOID(21)));

    auto* neu = new TKonfession;
    neu->SetKennzahl(QStringLiteral("IS"));
    neu->SetBezeichnung(QStringLiteral("islamisch"));
    konf.Add(neu);
    // One Save covers both an insert and an update. The update raises the counter to 1 in the row
    // and in the object alike, so the same object can be saved again without looking outdated.
    konf.Find(TtiOID(20))->SetBezeichnung(QStringLiteral("ev.-luth."));
    konf.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bezeichnung FROM konfession WHERE Kennzahl = 'IS'")).toString(), QStringLiteral("islamisch"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UpdateCount FROM konfession WHERE Id = 20")).toInt(), 1);
    EXPECT_EQ(konf.Find(TtiOID(20))->UpdateCount(), 1);

    // A single entry needs nothing but its OID to be read.
    TKonfession einzel;
    einzel.OID() = TtiOID(20);
    einzel.Read();
    EXPECT_EQ(einzel.Bezeichnung(), QStringLiteral("ev.-luth."));
    EXPECT_EQ(einzel.ObjectState(), posClean);

    // A class without an entry in the table map raises an error instead of yielding an empty table
    // name, which would only fail later inside the SQL.
    EXPECT_THROW(KennzahlBezeichnungTableName(TFoerderung::StaticClassInfo()), EModelError);
}

TEST_F(LookupTest, UpdateOfACodeEntryWritesDeletedFalseUnderTheCounterGuard)
{
    exec(QStringLiteral("INSERT INTO land (Id, Kennzahl, Bezeichnung, Deleted) VALUES (3, '100', 'Ostvarland', 0)"));
    TLaenderListe laender;
    laender.Read();
    // FindByKennzahl returns the general entry type; the cast is valid because this list holds
    // TLand objects.
    TLand* l = static_cast<TLand*>(laender.FindByKennzahl(QStringLiteral("100")));
    ASSERT_NE(l, nullptr);
    // Deleted is changed behind the object's back, but UpdateCount is not, so the guard still
    // matches. The save meant for StatRel then also writes the object's own Deleted, and the row
    // goes from 1 back to 0.
    exec(QStringLiteral("UPDATE land SET Deleted = 1 WHERE Id = 3"));
    l->SetStatRel(true);
    laender.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM land WHERE Id = 3")).toInt(), 0);

    // Now the counter itself differs: the object still has the value from its own save while the
    // row says 7. The save is refused and the entry stays at posUpdate, so the change is still
    // pending.
    exec(QStringLiteral("UPDATE land SET UpdateCount = 7 WHERE Id = 3"));
    l->SetBezeichnung(QStringLiteral("Nord"));
    EXPECT_THROW(laender.Save(), EConcurrentDataModification);
    EXPECT_EQ(l->ObjectState(), posUpdate);
}

TEST_F(LookupTest, FindByKennzahlIgnoresCaseOnlyWhenAsked)
{
    TLaenderListe laender;
    laender.Read();
    exec(QStringLiteral("INSERT INTO land (Id, Kennzahl, Bezeichnung) VALUES (5, 'AB', 'Abland')"));
    TLaenderListe mit;
    mit.Read();
    // The last argument switches case off: "ab" finds AB with true and nothing with false.
    EXPECT_NE(mit.FindByKennzahl(QStringLiteral("ab"), true), nullptr);
    EXPECT_EQ(mit.FindByKennzahl(QStringLiteral("ab"), false), nullptr);
    EXPECT_NE(mit.FindByKennzahlAndBezeichnung(QStringLiteral("ab"), QStringLiteral("ABLAND"), true), nullptr);
    EXPECT_EQ(mit.GetDeutschland()->Bezeichnung(), QStringLiteral("Deutschland"));
    EXPECT_EQ(mit.GetUngeklaert()->Kennzahl(), QStringLiteral("998"));

    // Without the row 000 GetDeutschland returns null instead of raising, so callers must be ready
    // for that.
    exec(QStringLiteral("DELETE FROM land WHERE Kennzahl = '000'"));
    TLaenderListe ohne;
    ohne.Read();
    EXPECT_EQ(ohne.GetDeutschland(), nullptr);
}

TEST_F(LookupTest, DuplicateCodesAreReportedByEachEntry)
{
    TLaenderListe laender;
    // "x" and "X" collide because case is ignored, and each reports the clash in its own spelling.
    // The empty code gets an error of its own and is not treated as a duplicate, which makes three
    // errors in list order.
    for (const char* code : {"x", "X", ""}) {
        auto* l = new TLand;
        l->SetKennzahl(QString::fromLatin1(code));
        l->SetBezeichnung(QStringLiteral("Land"));
        laender.Add(l);
    }
    TtiObjectErrors errors;
    EXPECT_FALSE(laender.IsValid(errors));
    QStringList texts;
    for (const TtiObjectError& e : errors)
        texts << e.ErrorMessage;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("BezeichnungenListe: Eine Bezeichnung mit der Kennzahl \"x\" ist mehrfach vorhanden."),
                                  QStringLiteral("BezeichnungenListe: Eine Bezeichnung mit der Kennzahl \"X\" ist mehrfach vorhanden."),
                                  QStringLiteral("Bezeichnung mit Kennzahl: Es wurde keine Kennzahl angegeben.")}));
}

TEST_F(LookupTest, NameOnlyEntriesSoftDeleteThroughTheStandardSaveAndRefuseTheirOwn)
{
    TFoerderungenListe f;
    f.Read();
    // Entry 300 is not inserted here but comes with the schema; an unknown id such as 301 gives
    // null.
    TFoerderung* keine = f.Find(300);
    ASSERT_NE(keine, nullptr);
    EXPECT_EQ(f.Find(301), nullptr);
    keine->SetDeleted(true);
    // Both Save calls must refuse before any SQL is sent. The deletion stays pending as posDelete,
    // which the standard task below relies on.
    const qint64 before = TVisQuery::StatementCount();
    EXPECT_THROW(keine->Save(), EModelError);
    EXPECT_THROW(f.Save(), EModelError);
    EXPECT_EQ(TVisQuery::StatementCount(), before);
    EXPECT_EQ(keine->ObjectState(), posDelete);

    // The named task does what the entry's own Save refuses: it sets Deleted in the row, which is
    // kept, and moves the state from posDelete to posDeleted.
    TPersistenceManager::Instance().Execute(QStringLiteral("StandardTask_Save"), f);
    EXPECT_EQ(keine->ObjectState(), posDeleted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM foerderung WHERE Id = 300")).toInt(), 1);
}

TEST_F(LookupTest, OriginsInCodeOrderThroughBothTasks)
{
    // The codes run against the ids on purpose: id 2 with code 10 must come first, so an order by
    // id would be noticed.
    exec(QStringLiteral("INSERT INTO herkunft (Id, Kennzahl, Bezeichnung, Deleted) VALUES (1, '20', 'Zuzug', 0), (2, '10', 'Grundschule', 1)"));
    THerkuenfteListe* h = ApplicationData().Herkuenfte();
    ASSERT_EQ(h->Count(), 2);
    EXPECT_EQ(h->GetItems(0)->Kennzahl(), QStringLiteral("10"));
    EXPECT_EQ(h->GetItems(0)->ObjectState(), posDeleted);
    THerkuenfteListe standard;
    TPersistenceManager::Instance().Execute(QStringLiteral("StandardTask_Read"), standard);
    EXPECT_EQ(standard.Count(), 2);
    // Item 1 is the row with id 1, because the list is sorted by code.
    h->GetItems(1)->SetBezeichnung(QStringLiteral("Umzug"));
    TPersistenceManager::Instance().Execute(QStringLiteral("StandardTask_Save"), *h);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bezeichnung FROM herkunft WHERE Id = 1")).toString(), QStringLiteral("Umzug"));
}

TEST_F(LookupTest, PlacesAreFoundOrCreated)
{
    exec(QStringLiteral("INSERT INTO ort (id, plz, name, Ortsteil, Landkreis) VALUES (1, '26121', 'Oldenburg', 'Eversten', 'Stadt')"));
    TOrteListe* orte = ApplicationData().Orte();
    ASSERT_EQ(orte->Count(), 1);
    EXPECT_EQ(orte->GetItems(0)->Caption(), QStringLiteral("26121 Oldenburg (Eversten) (Stadt)"));
    // Name, district and county are compared without regard to case, so the existing object itself
    // comes back and nothing is added.
    EXPECT_EQ(orte->FindCreate(QStringLiteral("26121"), QStringLiteral("oldenburg"), QStringLiteral("EVERSTEN"), QStringLiteral("stadt")),
              orte->GetItems(0));
    // The postcode is compared exactly: the trailing space makes it a different place, which is
    // appended as posCreate and written only by the later Save.
    TOrt* neu = orte->FindCreate(QStringLiteral("26121 "), QStringLiteral("Oldenburg"), QStringLiteral("Eversten"), QStringLiteral("Stadt"));
    EXPECT_NE(neu, orte->GetItems(0));
    EXPECT_EQ(neu->ObjectState(), posCreate);
    EXPECT_EQ(orte->Count(), 2);
    // A try block is used because the text matters too: the general introduction must be followed
    // by the reason from the place's own check.
    try {
        orte->FindCreate(QString(), QStringLiteral("Nirgendwo"), QString(), QString());
        FAIL() << "an empty postcode must raise";
    } catch (const EModelError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Angaben zu einem Ort enthielten Fehler. ")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Ort: Es wurde keine Postleitzahl angegeben.")));
    }
    // The refused place must not stay behind in the list, or the following Save would meet it
    // again.
    EXPECT_EQ(orte->Count(), 2);
    orte->Save();
    // LIKE takes the trailing space into account, whereas = may ignore it, depending on the
    // collation, and would then count the row 26121 as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ort WHERE plz LIKE '26121 '")).toInt(), 1);

    TOrt o;
    o.SetPLZ(QStringLiteral("1"));
    o.SetName(QStringLiteral("A"));
    // Empty district and county leave no empty brackets behind.
    EXPECT_EQ(o.Caption(), QStringLiteral("1 A"));
}

TEST_F(LookupTest, IsoCountriesFindByCodeNameAndCountry)
{
    exec(QStringLiteral("INSERT INTO landiso (Id, LandId, Code, Bezeichnung, Bezeichnung2) VALUES "
                        "(1, 1, 'DE', 'Deutschland', 'Bundesrepublik'), (2, NULL, 'XX', 'Unbekannt', '')"));
    TLaenderIsoListe* iso = ApplicationData().LaenderIso();
    ASSERT_EQ(iso->Count(), 2);
    EXPECT_EQ(iso->FindByCode(QStringLiteral("de"))->OID().AsInteger(), 1);
    // The search by name looks at Bezeichnung2 as well and ignores case.
    EXPECT_EQ(iso->FindByBezeichnung(QStringLiteral("bundesrepublik"))->OID().AsInteger(), 1);
    EXPECT_EQ(iso->Find(TtiOID(2))->Land()->Kennzahl(), QStringLiteral("998")) << "NULL reads as not clarified";
    EXPECT_EQ(iso->Deutschland(), iso->Find(TtiOID(1)));
    EXPECT_EQ(iso->Ungeklaert(), iso->Find(TtiOID(2)));
    // The second name stands before the first, then come two spaces, the code, and in brackets the
    // name and code of the country that LandId points to.
    EXPECT_EQ(iso->Find(TtiOID(1))->Caption(), QStringLiteral("Bundesrepublik/Deutschland  - DE [Deutschland - 000]"));
    TLandIso neu;
    EXPECT_EQ(neu.LandID(), ApplicationData().Laender()->GetDeutschland()->OID()) << "a new entry points to the country 000";

    TLandIso* de = iso->Find(TtiOID(1));
    de->SetBezeichnung2(QStringLiteral("BRD"));
    exec(QStringLiteral("UPDATE landiso SET UpdateCount = 4 WHERE Id = 1"));
    EXPECT_THROW(iso->Save(), EConcurrentDataModification) << "a change made elsewhere is not overwritten";
    iso->Find(TtiOID(2))->SetDeleted(true);
    // Taking over the row's counter of 4 lets the change through that was refused above; it was
    // still pending, so this Save writes both it and the deletion of entry 2.
    de->SetUpdateCount(4);
    iso->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bezeichnung2 FROM landiso WHERE Id = 1")).toString(), QStringLiteral("BRD"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM landiso WHERE Id = 2")).toInt(), 1);
}

TEST_F(LookupTest, AttributeTypes)
{
    TAttributTypenListe typen;
    auto* a = new TAttributTyp;
    a->SetBezeichnung(QStringLiteral("Quote"));
    a->SetTyp(attFloat);
    a->SetVorgabewert(QStringLiteral("1.5"));
    // The two types differ here: a has Datenschutz switched off, b keeps its default. Below, a is
    // only marked as deleted while b is removed together with its values.
    a->SetDatenschutz(false);
    typen.Add(a);
    auto* b = new TAttributTyp;
    b->SetBezeichnung(QStringLiteral("Geheim"));
    typen.Add(b);
    typen.Save();
    // The default was given with a point and is stored with a decimal comma for the type attFloat.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgabewert FROM attributtyp WHERE Bezeichnung = 'Quote'")).toString(), QStringLiteral("1,5"));
    EXPECT_THROW(a->SetTyp(4), ERangeError);

    // The ids exist only after the Save above. Type b gets two values and a gets one, so the
    // single value left at the end shows that only those of b were removed.
    exec(QStringLiteral("INSERT INTO attributwert (Id, Wert, TypId, SchuelerId) VALUES (1, 'x', ?, 5), (2, 'y', ?, 6), (3, 'z', ?, 5)"),
         {b->OID().AsVariant(), b->OID().AsVariant(), a->OID().AsVariant()});
    const qint64 vorher = TVisQuery::StatementCount();
    a->SetDeleted(true);
    b->SetDeleted(true);
    typen.Save();
    EXPECT_EQ(TVisQuery::StatementCount() - vorher, 3) << "soft delete, then the values and the type one by one";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM attributtyp")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM attributtyp")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM attributwert")).toInt(), 1);
}

TEST_F(LookupTest, AttributeNameIsCheckedByItsReportFieldName)
{
    TAttributTyp t;
    t.SetBezeichnung(QStringLiteral("Größe # Ä"));
    // Umlauts and ß are spelled out, and the three characters " # " shrink to two underscores.
    EXPECT_EQ(t.BerichtsFeldname(), QStringLiteral("Groesse__Ae"));
    // The limit is 53 characters: 54 is reported as 1 too long, 53 passes.
    t.SetBezeichnung(QString(54, QLatin1Char('a')));
    TtiObjectErrors errors;
    EXPECT_FALSE(t.IsValid(errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].ErrorMessage.endsWith(QStringLiteral(" und somit um 1 Zeichen zu lang."))) << errors[0].ErrorMessage.toStdString();
    t.SetBezeichnung(QString(53, QLatin1Char('a')));
    TtiObjectErrors none;
    EXPECT_TRUE(t.IsValid(none));
}

TEST_F(LookupTest, ContextReadsEachListOnceAndRepairsOnlyTheCache)
{
    exec(QStringLiteral("INSERT INTO konfession (Id, Kennzahl, Bezeichnung) VALUES (1, 'a', 'ohne')"));
    exec(QStringLiteral("INSERT INTO sonderpaed (Id, Bezeichnung) VALUES (1, 'gb'), (2, 'SP'), (3, 'LE')"));
    const qint64 vorher = TVisQuery::StatementCount();
    TKonfessionenListe* k = ApplicationData().Konfessionen();
    TSonderpaedListe* s = ApplicationData().SonderpaedListe();
    EXPECT_EQ(TVisQuery::StatementCount() - vorher, 2) << "one read each, no write";
    // In the cached objects the code a becomes 5, gb becomes GE and SP becomes SR; the table still
    // holds a, so the replacement takes place anew with each read.
    EXPECT_EQ(k->GetItems(0)->Kennzahl(), QStringLiteral("5"));
    EXPECT_EQ(s->Find(1)->Bezeichnung(), QStringLiteral("GE"));
    EXPECT_EQ(s->Find(2)->Bezeichnung(), QStringLiteral("SR"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kennzahl FROM konfession")).toString(), QStringLiteral("a"));
    EXPECT_EQ(ApplicationData().Konfessionen(), k);
    // The second call returned the same list without a query. The scalar() call in between does
    // not add to this counter.
    EXPECT_EQ(TVisQuery::StatementCount() - vorher, 2);
    ApplicationData().Flush(false);
    // Lists are read again one at a time: only this one is used after Flush, so the count goes
    // from 2 to 3, not to 4.
    ApplicationData().Konfessionen();
    EXPECT_EQ(TVisQuery::StatementCount() - vorher, 3) << "Flush makes the next use read again";
}

TEST_F(LookupTest, AFailedFirstReadKeepsNothingAndTheNextUseReadsAgain)
{
    exec(QStringLiteral("INSERT INTO land (Id, Kennzahl, Bezeichnung) VALUES (9, '100', 'Ostvarland')"));
    exec(QStringLiteral("RENAME TABLE land TO land_weg"));
    EXPECT_THROW(ApplicationData().Laender(), EModelDatabaseError);
    // LaenderGelesen only hands out a list that has already been read. It returns null here, while
    // the table is still missing, instead of trying another read.
    EXPECT_EQ(ApplicationData().LaenderGelesen(), nullptr);
    exec(QStringLiteral("RENAME TABLE land_weg TO land"));
    // The two countries that come with the schema, 000 and 998, plus the one inserted here.
    EXPECT_EQ(ApplicationData().Laender()->Count(), 3);
}

TEST_F(LookupTest, ReadOnlyAccountReadsTheListsAndRefusesSaves)
{
    useReadOnlyAccount();
    // SetUp connected the user through the other account, so that state is flushed and the user
    // connected again before the lists are used.
    ApplicationData().Flush(true);
    ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    TLaenderListe* laender = ApplicationData().Laender();
    EXPECT_EQ(laender->Count(), 2);
    // Gives Save something to write; the missing right must then be noticed before any statement
    // is sent, which the unchanged counter proves.
    laender->GetItems(0)->SetStatRel(true);
    const qint64 vorher = TVisQuery::StatementCount();
    EXPECT_THROW(laender->Save(), EBenutzerKeinSchreibrechtError);
    EXPECT_EQ(TVisQuery::StatementCount(), vorher);
}

} // namespace

} // namespace orvik::test
