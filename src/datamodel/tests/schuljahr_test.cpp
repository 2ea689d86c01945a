// School years, divisions, neighbouring schools and deployments.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/einsatzinliste.h"
#include "datamodel/nachbarschulenliste.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/schuljahrliste.h"
#include "datamodel/visquery.h"

#include <memory>

namespace orvik::test {

namespace {

// A row with a null fehler must translate to jahr. The other rows must throw with exactly the
// message in fehler, and their jahr of 0 is not compared.
TEST(Schuljahr, DesignationsAndTheirErrors)
{
    const struct {
        const char* text;
        int jahr;
        const char* fehler;
    } cases[] = {
        {"2011/12", 2011, nullptr},
        {"11/12", 2011, nullptr},
        {" 2011 / 2012", 2011, nullptr},
        {"99/00", 1999, nullptr},
        {"1/2", 0, "1 ist kein zwei- oder mehrstelliges Anfangsjahr."},
        {"2011-12", 0, "Das Anfangs- und das Endjahr eines Jahrgangs müssen durch einen Schrägstrich getrennt sein."},
        {"2011/1", 0, "Es ist kein zwei- oder mehrstelliges Endjahr vorhanden."},
    };
    for (const auto& c : cases) {
        if (!c.fehler) {
            EXPECT_EQ(TSchuljahr::TranslateBezeichnung(QString::fromLatin1(c.text)), c.jahr) << c.text;
            continue;
        }
        try {
            TSchuljahr::TranslateBezeichnung(QString::fromLatin1(c.text));
            // Reached only when the call above returned instead of throwing. ADD_FAILURE does not
            // leave the test, so the remaining rows still run.
            ADD_FAILURE() << c.text;
        } catch (const ESchulgliederungBezeichnungError& e) {
            // The expected messages hold umlauts and are decoded as UTF-8, while the inputs are
            // plain ASCII, for which Latin-1 gives the same text.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.fehler)) << c.text;
        }
    }
    TSchuljahr leer;
    leer.SetObjectState(posLoading);
    TtiObjectErrors errors;
    EXPECT_FALSE(leer.IsValid(errors));
    leer.SetBezeichnung(QStringLiteral("2011-12"));
    // Unlike TranslateBezeichnung, the setter does not throw on a malformed text. It leaves the
    // year at -1, and IsValid then reports the format.
    EXPECT_EQ(leer.Schuljahr(), -1);
    // Emptied so that the size of 1 below counts only what the second IsValid call adds.
    errors.clear();
    EXPECT_FALSE(leer.IsValid(errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].ErrorMessage, QStringLiteral("Schuljahr: Die Bezeichnung entspricht nicht dem vorgegebenen Format (YY[YY]/YY[YY])"));
    // Two-digit years turn over at 70: 69 becomes 2069 and 70 becomes 1970. Three digits give 0,
    // and four digits pass unchanged.
    const std::pair<int, int> jahre[] = {{69, 2069}, {70, 1970}, {100, 0}, {2024, 2024}};
    for (const auto& [ein, aus] : jahre)
        EXPECT_EQ(TSchuljahr::Jahr4Stellen(ein), aus) << ein;
}

TEST(Nachbarschule, AllowedNames)
{
    // The start of the name decides, including case and leading blanks: "Gymnasium" does not begin
    // with "GYM", and " GYM" begins with a space. "keine" is accepted although the message does
    // not list it.
    const std::pair<const char*, bool> cases[] = {{"GYM Nord", true}, {"keine", true}, {"FÖS Süd", true},
                                                  {"Gymnasium", false}, {" GYM", false}, {"  ", false}};
    for (const auto& [name, ok] : cases) {
        QString meldung;
        EXPECT_EQ(TNachbarschulenListe::IstSchulformNameErlaubt(QString::fromUtf8(name), meldung), ok) << name;
        EXPECT_EQ(meldung.isEmpty(), ok);
        if (!ok)
            EXPECT_EQ(meldung, QStringLiteral("Der Schulformname muss mit BBS, GS, GYM, HS, IGS, KGS, KITA, OBS, RS, SKG oder FÖS beginnen."));
    }
}

class SchuljahrTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        // The Ids do not follow the years: 12 is the oldest year and 11 the newest. A choice by Id
        // would pick 12 as the highest and 10 as the oldest, so the tests below can tell the two
        // apart.
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (10, '2023/24', 1), (11, '2024/25', 0), (12, '2022/23', 0)"));
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (1, 'Gymnasium Oberstufe', 43, 'GYO'), "
                            "(2, 'Realschule', 25, 'RS')"));
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (100, 1, 11), (101, 2, 11)"));
    }
    // Asks the table and not the loaded object, so the tests see what was really stored.
    int aktuell(int id) { return scalar(QStringLiteral("SELECT Aktuell FROM schuljahr WHERE Id = ?"), {id}).toInt(); }
};

TEST_F(SchuljahrTest, SavingACurrentYearClearsThePreviousOneInTheSameTransaction)
{
    TSchuljahrListe* liste = ApplicationData().SchuljahrListe();
    EXPECT_EQ(ApplicationData().AktuellesSchuljahr()->OID().AsInteger(), 10);
    EXPECT_EQ(liste->Count(), 3) << "the placeholder row -1 is not read";
    TSchuljahr* neu = liste->Find(TtiOID(11));
    // Only year 11 is changed and saved here. Year 10 must lose its flag in the table through that
    // one Save.
    neu->SetAktuell(true);
    neu->Save();
    EXPECT_EQ(aktuell(10), 0);
    EXPECT_EQ(aktuell(11), 1);
    EXPECT_EQ(ApplicationData().SchuljahrAktuellGesetzt(), neu);

    // A failure of the second statement keeps the first year current.
    TSchuljahr* alt = liste->Find(TtiOID(12));
    alt->SetAktuell(true);
    // Raises the row's count behind the loaded object, which still holds the value it read. The
    // guarded update of year 12 then matches no row.
    exec(QStringLiteral("UPDATE schuljahr SET UpdateCount = 5 WHERE Id = 12"));
    EXPECT_THROW(alt->Save(), EConcurrentDataModification);
    EXPECT_EQ(aktuell(11), 1);
    // The rollback has to cover memory as well as the table: year 11 keeps its flag and counts as
    // unchanged.
    EXPECT_TRUE(neu->Aktuell());
    EXPECT_EQ(neu->ObjectState(), posClean);
}

TEST_F(SchuljahrTest, WithoutACurrentYearTheHighestIsTaken)
{
    exec(QStringLiteral("UPDATE schuljahr SET Aktuell = 0"));
    EXPECT_EQ(ApplicationData().AktuellesSchuljahr()->OID().AsInteger(), 11);
    // The fallback to the newest year belongs to AktuellesSchuljahr alone. Callers of this method
    // must expect null when no row carries the flag.
    EXPECT_EQ(ApplicationData().SchuljahrAktuellGesetzt(), nullptr);
    EXPECT_EQ(ApplicationData().SchuljahrListe()->AeltesteSchuljahr()->OID().AsInteger(), 12);
}

TEST_F(SchuljahrTest, DivisionsAreReadOnlyByTheirOwnList)
{
    TSchuljahrListe* liste = ApplicationData().SchuljahrListe();
    liste->Read();
    TSchuljahr* j = liste->Find(TtiOID(11));
    EXPECT_EQ(j->Schulgliederungen().ObjectState(), posEmpty) << "reading the years leaves the divisions unread";
    j->Schulgliederungen().Read(false);
    EXPECT_TRUE(ApplicationData().PersonEditable);
    ASSERT_EQ(j->Schulgliederungen().Count(), 2);
    TSchulgliederung* oben = j->Schulgliederungen().Find(TtiOID(100));
    TSchulgliederung* real = j->Schulgliederungen().Find(TtiOID(101));
    EXPECT_TRUE(oben->IstSEK2());
    EXPECT_FALSE(real->IstSEK2());
    EXPECT_EQ(oben->Caption(), QStringLiteral("2024/25 - Gymnasium Oberstufe"));
    EXPECT_EQ(oben->ShortCaption(), QStringLiteral("GYO"));
    QStringList namen;
    EXPECT_EQ(oben->GetNiveauBezeichner(namen), 4);
    EXPECT_EQ(namen.first(), QStringLiteral("G-Kurs"));

    // Has no owning list, so the kind must be found from the division's own row and its school
    // form.
    TSchulgliederung einzeln;
    einzeln.OID() = TtiOID(100);
    einzeln.Read();
    EXPECT_EQ(einzeln.SGKlassenverbandart(), kvaSEK2);

    // Only the school form is set by hand. The 11 found in the saved row has to come from the year
    // whose list owns the new division.
    auto* neu = TBaseObject::CreateNew<TSchulgliederung>(&j->Schulgliederungen());
    j->Schulgliederungen().Add(neu);
    neu->SetSchulform(ApplicationData().Schulformen()->Find(TtiOID(2)));
    j->Schulgliederungen().Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SchuljahrId FROM schulgliederung WHERE Id = ?"), {neu->OID().AsVariant()}).toInt(), 11);
}

TEST_F(SchuljahrTest, ADivisionReadAloneLoadsTheSchoolFormsInTheSameTransaction)
{
    TSchulgliederung g;
    g.OID() = TtiOID(100);
    g.Read();
    EXPECT_EQ(g.SGKlassenverbandart(), kvaSEK2);
    EXPECT_EQ(g.ObjectState(), posClean);
    // Division 100 uses only form 1, so a count of 2 shows that the whole list of forms was
    // loaded.
    EXPECT_EQ(ApplicationData().Schulformen()->Count(), 2);
}

TEST_F(SchuljahrTest, NeighbouringSchoolDeleteIsGuarded)
{
    exec(QStringLiteral("INSERT INTO nachbarschulen (Id, Schulformname, VonNach) VALUES (1, 'keine', 'V'), (2, 'GYM Nord', 'N')"));
    TNachbarschulenListe* n = ApplicationData().NachbarschulenListe();
    ASSERT_EQ(n->Count(), 2);
    EXPECT_EQ(n->ItemKeine()->OID().AsInteger(), 1);
    // The search ignores case: "gym nord" finds "GYM Nord". An unset OID, as in the next check,
    // finds nothing.
    EXPECT_EQ(n->FindeBySchulformName(QStringLiteral("gym nord"))->OID().AsInteger(), 2);
    EXPECT_EQ(n->Find(TtiOID()), nullptr);
    n->Find(TtiOID(2))->SetDeleted(true);
    // Changed after the list was read, so the delete still carries the old count and must fail,
    // leaving both rows in place.
    exec(QStringLiteral("UPDATE nachbarschulen SET UpdateCount = 3 WHERE Id = 2"));
    EXPECT_THROW(n->Save(), EConcurrentDataModification);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nachbarschulen")).toInt(), 2);
}

// A teacher stand-in: the deployments hang below a "TLehrer".
class TLehrer : public TBaseObject {
    ORVIK_MODEL_CLASS(TLehrer, TBaseObject)
public:
    TLehrer() : liste(std::make_unique<TEinsatzInListe>(this)) {}
    // Hands out the list as a plain pointer; the unique_ptr keeps ownership.
    void Children(std::vector<TtiObject*>& out) const override { out.push_back(liste.get()); }
    std::unique_ptr<TEinsatzInListe> liste;
};

TEST_F(SchuljahrTest, DeploymentsAreAddedFoundAndDeletedFromTheLast)
{
    exec(QStringLiteral("INSERT INTO einsatzin (ID, SchulformID) VALUES (7, 1)"));
    TLehrer lehrer;
    // The teacher is not read from the database. The OID must be set before the list is read,
    // because the deployments are stored under the teacher's ID.
    lehrer.OID() = TtiOID(7);
    lehrer.SetObjectState(posClean);
    lehrer.liste->Read();
    ASSERT_EQ(lehrer.liste->Count(), 1);
    TSchulformenListe* formen = ApplicationData().Schulformen();
    TSchulform* rs = formen->Find(TtiOID(2));
    lehrer.liste->AddSchulform(rs);
    EXPECT_EQ(lehrer.liste->FindSchulform(rs), rs);
    lehrer.liste->Save();
    // Both rows carry ID 7, which names the teacher and not the single deployment.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM einsatzin WHERE ID = 7")).toInt(), 2);
    lehrer.liste->DeleteSchulform(formen->Find(TtiOID(1)));
    // Deleting only marks the entry for form 1, which stays at index 0 until Save removes its row.
    EXPECT_EQ(lehrer.liste->GetItems(0)->ObjectState(), posDelete);
    lehrer.liste->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SchulformID FROM einsatzin WHERE ID = 7")).toInt(), 2);
}

} // namespace

} // namespace orvik::test
