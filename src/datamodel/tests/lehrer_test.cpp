// Teachers: leaving and visibility, abbreviations, soft delete, reading of
// their addresses and contacts, and the privacy clean-up.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/lehrerlistesichtbar.h"
#include "datamodel/modelmeldungen.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"

namespace orvik::test {

namespace {

// Puts teachers through the model twice over: first as a bare TLehrer without a database, then as
// rows that raw SQL inserts and TLehrer or TLehrerListe reads, judges and saves. Results are
// checked on the objects and again with scalar() on the tables, so a wrong state and a wrong write
// both show up. The fixture signs in, connects the user and collects reported error texts in
// boxen. The persistence manager is shared by the whole process, so a test that switches its
// connection has to set writeConnection again before it goes on.
QDateTime tag(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }

TEST(Lehrer, NewTeacherLeavingAndVisibility)
{
    TLehrer l;
    EXPECT_TRUE(l.Neuaufnahme());
    EXPECT_TRUE(l.Lehrkraft());
    EXPECT_EQ(l.ObjectState(), posEmpty);
    l.SetObjectState(posLoading);
    const QDateTime heute = QDate::currentDate().startOfDay();
    // A teacher counts as gone when Abgang is set, does not lie before Zugang and is strictly
    // earlier than vgl. An Abgang of 2009-07-31 against a Zugang of 2010-08-01 is therefore
    // ignored, and leaving today at midnight counts an hour later but not at midnight itself.
    const struct {
        QDateTime zugang, abgang, vgl;
        bool gegangen;
    } cases[] = {
        {tag(2010, 8, 1), {}, heute.addDays(1), false},
        {tag(2010, 8, 1), tag(2009, 7, 31), heute, false},
        {tag(2010, 8, 1), heute, heute.addSecs(3600), true},
        {tag(2010, 8, 1), heute, heute, false},
    };
    for (const auto& c : cases) {
        l.SetZugang(c.zugang);
        l.SetAbgang(c.abgang);
        EXPECT_EQ(l.IstAbgegangen(c.vgl), c.gegangen) << c.abgang.toString().toStdString();
    }
    l.SetAbgang({});
    // With no Abgang set, ZZBeurlaubt alone makes Sichtbar(true) false, while Sichtbar(false) pays
    // no attention to it.
    l.SetZZBeurlaubt(true);
    EXPECT_TRUE(l.Sichtbar(false));
    EXPECT_FALSE(l.Sichtbar(true));
    // Reset first, so that the next false can come only from AbgeordnetAn.
    l.SetZZBeurlaubt(false);
    l.SetAbgeordnetAn(QStringLiteral("KGS Hameln"));
    EXPECT_FALSE(l.Sichtbar(true));
    l.SetAkadTitel(QStringLiteral("Dr."));
    l.SetRufname(QStringLiteral("Eva"));
    l.SetNachname(QStringLiteral("Mertens"));
    EXPECT_EQ(l.Fullname(), QStringLiteral("Dr. Eva Mertens"));
}

class LehrerTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        // A failed ASSERT here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        ModelMeldungen().Fehler = [this](const QString& t) { boxen << t; };
    }
    void TearDown() override
    {
        // The hook captured this fixture, so it is dropped before the fixture is destroyed; a
        // later message would otherwise write into a dead boxen.
        ModelMeldungen() = {};
        KolvisFixture::TearDown();
    }
    // Writes the person row and the lehrer row under the same id, which ties them together. The
    // deletion mark sits only in person. Each teacher starts with an Abgang of 2020-07-31, so a
    // test that needs one still in service must set it to NULL itself.
    void lehrer(int id, const QString& kuerzel, bool geloescht = false, const char* nachname = "Meier")
    {
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht, Deleted, Geburtsdatum, IdentNummer) VALUES (?, 'Eva', ?, 'w', ?, "
                            "'1970-01-02', '4711')"),
             {id, QString::fromUtf8(nachname), geloescht});
        exec(QStringLiteral("INSERT INTO lehrer (Id, Kuerzel, Personalnummer, Grund, FachId1, Regelstunden, Zugang, Abgang) VALUES (?, ?, "
                            "'P-1', 'Ruhestand', 7, 25.5, '2000-08-01', '2020-07-31')"),
             {id, kuerzel});
    }
    QStringList boxen;
};

TEST_F(LehrerTest, AbbreviationsFromThePrefix)
{
    // The bare prefix is tried first, then the lowest free number, and case is ignored. ME, Me1
    // and Me2 block Me, 1 and 2, which gives Me3; Me and Me2 leave a gap, which gives Me1. The
    // teacher's own entry does not block it.
    const struct {
        QStringList vorhanden; // the first entry belongs to the teacher 1 itself when marked "!"
        const char* ergebnis;
    } cases[] = {
        {{QStringLiteral("ME"), QStringLiteral("Me1"), QStringLiteral("Me2")}, "Me3"},
        {{QStringLiteral("Me1")}, "Me"},
        {{QStringLiteral("!Me")}, "Me"},
        {{QStringLiteral("Me"), QStringLiteral("Me2")}, "Me1"},
        {{}, "Me"},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM lehrer"));
        exec(QStringLiteral("DELETE FROM person"));
        int id = 10;
        // "!Me" is stored as Me under id 1, the teacher being asked about; the others get ids from
        // 10 up and so count as strangers.
        for (const QString& k : c.vorhanden)
            lehrer(k.startsWith(QLatin1Char('!')) ? 1 : id++, k.startsWith(QLatin1Char('!')) ? k.mid(1) : k);
        EXPECT_EQ(TLehrer::EindeutigesKuerzel(TtiOID(1), QStringLiteral("Me")), QString::fromLatin1(c.ergebnis)) << c.vorhanden.join(',').toStdString();
    }
    // "%" and "_" of the prefix are no wildcards.
    lehrer(20, QStringLiteral("M_x"));
    // The last case of the loop left both tables empty, so M_x and Max are the only entries.
    // Neither equals M_ or M%, so both prefixes come back without a number, although M_x even
    // begins with M_.
    lehrer(21, QStringLiteral("Max"));
    EXPECT_EQ(TLehrer::EindeutigesKuerzel(TtiOID(1), QStringLiteral("M_")), QStringLiteral("M_"));
    EXPECT_EQ(TLehrer::EindeutigesKuerzel(TtiOID(1), QStringLiteral("M%")), QStringLiteral("M%"));

    TLehrer l;
    l.SetObjectState(posLoading);
    l.SetNachname(QStringLiteral("M"));
    lehrer(22, QStringLiteral("M"));
    EXPECT_EQ(TLehrerListe::GetGeneratedUniqueKuerzel(l), QStringLiteral("M1"));
    l.SetNachname({});
    // Without a surname there is no prefix to try: the result is empty and the unchanged counter
    // shows that the database was not asked.
    const qint64 vor = TVisQuery::StatementCount();
    EXPECT_EQ(TLehrerListe::GetGeneratedUniqueKuerzel(l), QString());
    EXPECT_EQ(TVisQuery::StatementCount(), vor);
    EXPECT_TRUE(boxen.isEmpty());
}

TEST_F(LehrerTest, ValidationOfTheAbbreviation)
{
    lehrer(10, QStringLiteral("ME"));
    lehrer(11, QStringLiteral("AL"), true);
    TLehrer l;
    l.SetObjectState(posLoading);
    l.OID() = TtiOID(1);
    l.SetNachname(QStringLiteral("Lang"));
    l.SetRufname(QStringLiteral("Ali"));
    l.SetGeschlecht(gMaennlich);
    // ME belongs to teacher 10, not to this one with id 1, and is refused. AL is held only by a
    // teacher marked as deleted, so it may be given again; a null fehler stands for a valid
    // object.
    const struct {
        const char* kuerzel;
        const char* fehler;
    } cases[] = {{"", "Lehrer : Es wurde kein Kürzel angegeben."}, {"ME", "Lehrer: Das Kürzel \"ME\" ist schon vergeben."}, {"AL", nullptr}};
    for (const auto& c : cases) {
        l.SetKuerzel(QString::fromUtf8(c.kuerzel));
        TtiObjectErrors errors;
        EXPECT_EQ(l.IsValid(errors), c.fehler == nullptr) << c.kuerzel;
        EXPECT_EQ(errors.isEmpty() ? QString() : errors[0].ErrorMessage, QString::fromUtf8(c.fehler ? c.fehler : "")) << c.kuerzel;
    }
    // A failed check counts as taken.
    TPersistenceManager::Instance().SetConnectionName(QStringLiteral("keine-verbindung"));
    // The failure does not reach the caller as an exception: the method returns false and the
    // reason goes to the Fehler hook, hence the single text in boxen.
    EXPECT_FALSE(TLehrer::KuerzelEindeutig(TtiOID(1), QStringLiteral("ZZ")));
    // Set back before the ASSERT, which could otherwise end the test with the shared manager still
    // on the unusable connection.
    TPersistenceManager::Instance().SetConnectionName(writeConnection);
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].startsWith(QStringLiteral("Fehler beim Verbinden: ")));
}

TEST_F(LehrerTest, ListIncludesDeletedAndDeleteOnlyMarksThePerson)
{
    lehrer(10, QStringLiteral("ME"));
    lehrer(11, QStringLiteral("AL"), true);
    TLehrerListe liste;
    liste.ReadPK();
    ASSERT_EQ(liste.Count(), 2);
    // ReadPK already brings the abbreviation and tells deleted teachers apart by their state, so
    // callers must check for posDeleted themselves.
    EXPECT_EQ(liste.Find(TtiOID(10))->ObjectState(), posPK);
    EXPECT_EQ(liste.Find(TtiOID(11))->ObjectState(), posDeleted);
    EXPECT_EQ(liste.Find(TtiOID(10))->Kuerzel(), QStringLiteral("ME"));

    TLehrer* l = liste.Find(TtiOID(10));
    l->Read();
    l->SetDeleted(true);
    l->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM person WHERE id = 10")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UpdateCount FROM person WHERE id = 10")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM lehrer WHERE id = 10")).toInt(), 1);
}

TEST_F(LehrerTest, AddressesOnlyByThemselvesContactsWithTheTeacher)
{
    lehrer(10, QStringLiteral("ME"));
    exec(QStringLiteral("INSERT INTO adresse (id, personId, Strasse) VALUES (1, 10, 'Ring 1')"));
    exec(QStringLiteral("INSERT INTO kontakt (id, personId, Art, Adresse) VALUES (2, 10, 1, 'me@schule.test')"));
    TLehrer l;
    l.OID() = TtiOID(10);
    l.Read();
    EXPECT_EQ(l.Kuerzel(), QStringLiteral("ME"));
    EXPECT_EQ(l.Regelstunden(), 25.5);
    // posEmpty means not read yet, not that there are no addresses; whoever needs them must call
    // Read on the list itself.
    EXPECT_EQ(l.Adressen().ObjectState(), posEmpty);
    EXPECT_EQ(l.Kontakte().Count(), 1);
    l.Adressen().Read();
    EXPECT_EQ(l.Adressen().Count(), 1);
}

TEST_F(LehrerTest, PrivacyCleanUpOfLeavers)
{
    lehrer(10, QStringLiteral("ME"));
    lehrer(11, QStringLiteral("NE"));
    // Teacher 11 is no longer a leaver and is the control: the clean-up must leave this one's data
    // alone.
    exec(QStringLiteral("UPDATE lehrer SET Abgang = NULL WHERE Id = 11"));
    exec(QStringLiteral("INSERT INTO adresse (id, personId, Strasse) VALUES (1, 10, 'Ring 1'), (3, 11, 'Weg 2')"));
    exec(QStringLiteral("INSERT INTO kontakt (id, personId, Art, Adresse) VALUES (2, 10, 1, 'me@schule.test')"));
    exec(QStringLiteral("INSERT INTO bild (Id, Data) VALUES (10, NULL)"));

    // A failed save changes nothing and leaves the flag reset.
    TLehrerListe liste;
    liste.ReadPK();
    useReadOnlyAccount();
    EXPECT_ANY_THROW(liste.ClearAndSaveDatenschutz());
    EXPECT_FALSE(liste.Find(TtiOID(10))->Datenschutz());
    TPersistenceManager::Instance().SetConnectionName(writeConnection);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM adresse")).toInt(), 2);

    TLehrerListe neu;
    neu.ReadPK();
    neu.ClearAndSaveDatenschutz();
    EXPECT_FALSE(neu.Find(TtiOID(10))->Datenschutz());
    // CONCAT_WS skips NULL values, so a column that had been cleared would shorten the string; the
    // full text proves that all six were kept.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS('|', Kuerzel, Personalnummer, Grund, FachId1, Zugang, Abgang) FROM lehrer WHERE Id = 10")).toString(),
              QStringLiteral("ME|P-1|Ruhestand|7|2000-08-01|2020-07-31"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Regelstunden FROM lehrer WHERE Id = 10")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Geburtsdatum FROM person WHERE Id = 10")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nachname FROM person WHERE Id = 10")).toString(), QStringLiteral("Meier"));
    // Of two addresses only the one of teacher 11 remains, and exactly one lehrer row has lost its
    // Regelstunden, so teacher 11 still has the 25.5.
    const struct {
        const char* sql;
        int anzahl;
    } rest[] = {{"SELECT COUNT(*) FROM adresse", 1}, {"SELECT COUNT(*) FROM kontakt", 0}, {"SELECT COUNT(*) FROM bild", 0},
                {"SELECT COUNT(*) FROM lehrer WHERE Regelstunden IS NULL", 1}};
    for (const auto& r : rest)
        EXPECT_EQ(scalar(QString::fromLatin1(r.sql)).toInt(), r.anzahl) << r.sql;
}

TEST_F(LehrerTest, ContextListsOfAllAndVisibleTeachers)
{
    lehrer(10, QStringLiteral("ME"));
    lehrer(11, QStringLiteral("NE"));
    lehrer(12, QStringLiteral("AL"), true);
    exec(QStringLiteral("UPDATE lehrer SET Abgang = NULL WHERE Id = 11"));
    options->SetAbgaengerAusblenden(true);
    ApplicationData().ReadLehrerListe();
    EXPECT_EQ(ApplicationData().LehrerListe()->Count(), 3);
    // Teacher 10 left in 2020 and 12 is deleted, which leaves 11. With the option off, 10 comes
    // back but 12 stays out, hence 2 of 3.
    ASSERT_EQ(ApplicationData().LehrerListeSichtbar()->Count(), 1);
    EXPECT_EQ(ApplicationData().LehrerListeSichtbar()->GetItems(0)->Kuerzel(), QStringLiteral("NE"));
    options->SetAbgaengerAusblenden(false);
    ApplicationData().AktualisiereLehrerListeSichtbar();
    EXPECT_EQ(ApplicationData().LehrerListeSichtbar()->Count(), 2);
}

} // namespace

} // namespace orvik::test
