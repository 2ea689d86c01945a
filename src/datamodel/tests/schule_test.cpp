// The school with its logo, sites, school forms and presets.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schule.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/schulformvorgabensliste.h"
#include "datamodel/standortliste.h"
#include "datamodel/visquery.h"
#include "platform/image/jpegcodec.h"
#include "platform/image/rgbimage.h"

namespace orvik::test {

namespace {

class SchuleTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        // The log-in has to come before ConnectBenutzer, which must find exactly one user for the
        // tests to go on.
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
    }
    // The logo is bound as a parameter, so the same helper stores raw picture bytes as well as
    // NULL.
    void schule(const QVariant& logo)
    {
        exec(QStringLiteral("INSERT INTO schule (Id, Name, Logo, SchulleiterID) VALUES (1, 'Gymnasium Nord', ?, NULL)"), {logo});
    }
};

TEST_F(SchuleTest, LogoKinds)
{
    const QByteArray jpeg = EncodeJpeg(RgbImage(4, 3), 90);
    const struct {
        QByteArray bytes;
        const char* fehler;
    } cases[] = {
        {QByteArray("\x89PNG\r\n\x1a\n0000", 12), "Bildtyp PNG wird nicht unterstützt."},
        {QByteArray("GIF89a"), "Unbekannter Bildtyp"},
        {jpeg, nullptr},
    };
    for (const auto& c : cases) {
        // The row is always inserted with id 1, so the previous one must be removed before the
        // next case.
        exec(QStringLiteral("DELETE FROM schule"));
        schule(c.bytes);
        TSchule s;
        if (c.fehler) {
            try {
                s.Read();
                // Reached just when Read does not throw; without it a missing error would pass
                // unnoticed.
                ADD_FAILURE() << c.fehler;
            } catch (const EModelError& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.fehler));
            }
            // After a refused picture the school must have no logo at all, not an empty or partly
            // read one.
            EXPECT_FALSE(s.Logo().has_value());
        } else {
            s.Read();
            ASSERT_TRUE(s.Logo().has_value());
            EXPECT_EQ(s.Logo()->Size(), QSize(4, 3));
        }
    }
}

TEST_F(SchuleTest, NoLogoReadsAsNoneAndIsWrittenBackAsNull)
{
    // A typed but null QVariant is stored as SQL NULL, which differs from an empty byte array. The
    // save below must keep it NULL.
    schule(QVariant(QMetaType(QMetaType::QByteArray)));
    exec(QStringLiteral("INSERT INTO schule (Id, Name) VALUES (2, 'Zweite Zeile')"));
    TSchule* s = ApplicationData().Schule();
    EXPECT_EQ(s->Name(), QStringLiteral("Zweite Zeile")) << "a second row replaces the first";
    EXPECT_EQ(s->OID().AsInteger(), 2);
    EXPECT_FALSE(s->Logo().has_value());
    EXPECT_EQ(s->Caption(), QStringLiteral("Schule Zweite Zeile"));
    s->SetOrt(QStringLiteral("Oldenburg"));
    s->Save();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Logo IS NULL FROM schule WHERE Id = 2")).toBool());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Ort FROM schule WHERE Id = 2")).toString(), QStringLiteral("Oldenburg"));

    // A name made of blanks counts as missing, and it must give exactly one error.
    s->SetName(QStringLiteral("  "));
    TtiObjectErrors errors;
    EXPECT_FALSE(s->IsValid(errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].ErrorMessage, QStringLiteral("Schule: Es wurde kein Name angegeben."));
}

TEST_F(SchuleTest, SchoolFormsSelectedByLivePresets)
{
    // Forms 1 and 2 share the name and the number 15 on purpose, for the search and the duplicate
    // check below. Just form 1 has a preset that is not deleted.
    exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES "
                        "(1, 'Gymnasium', 15, 'GYM'), (2, 'Gymnasium', 15, 'GY2'), (3, 'Förderschule', 20, 'FÖS GB')"));
    exec(QStringLiteral("INSERT INTO schulformvorgaben (Id, Schulform, Deleted) VALUES (1, 1, 0), (2, 2, 1)"));
    const qint64 vorher = TVisQuery::StatementCount();
    TSchulformenListe* formen = ApplicationData().Schulformen();
    // The forms and their selection by presets must come from a single statement, not from one
    // query per form.
    EXPECT_EQ(TVisQuery::StatementCount() - vorher, 1);
    EXPECT_EQ(formen->Find(TtiOID(3))->Kuerzel(), QStringLiteral("FÖS GE")) << "repaired in the cache only";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kuerzel FROM schulform WHERE Id = 3")).toString(), QStringLiteral("FÖS GB"));
    EXPECT_TRUE(formen->Find(TtiOID(1))->Ausgewaehlt());
    EXPECT_FALSE(formen->Find(TtiOID(2))->Ausgewaehlt()) << "only a deleted preset";
    // The search ignores case, and of the two forms with this name it returns the first.
    EXPECT_EQ(formen->FindByBezeichnung(QStringLiteral("gymnasium")), formen->Find(TtiOID(1)));
    // The argument is a name where a short form is expected, so nothing matches and the result is
    // -1.
    EXPECT_EQ(formen->GetKennzahlToKuerzel(QStringLiteral("Förderschule")), -1);

    TtiObjectErrors errors;
    EXPECT_FALSE(formen->IsValid(errors));
    int doppelt = 0;
    for (const TtiObjectError& e : errors)
        doppelt += e.ErrorMessage == QStringLiteral("SchulformenListe: Eine Schulform mit der Kennzahl \"15\" ist mehrfach vorhanden.");
    // Two forms have number 15, but the conflict is reported once, not once per form.
    EXPECT_EQ(doppelt, 1);
}

TEST_F(SchuleTest, OneSaveWritesEveryChangedPreset)
{
    exec(QStringLiteral("INSERT INTO schulformvorgaben (Id, Schulform, LAS1) VALUES (1, 1, 10), (2, 2, 20)"));
    TSchulformVorgabensListe* v = ApplicationData().SchulformVorgabensListe();
    ASSERT_EQ(v->Count(), 2);
    // The first argument is the number in the column name, so 1 goes to LAS1 and 13 to LAS13.
    // Index 0 has no column and reads as 0.0.
    v->Find(TtiOID(1))->SetLehrmittelausleiheSatz(1, 11.5);
    v->Find(TtiOID(2))->SetLehrmittelausleiheSatz(13, 3);
    EXPECT_EQ(v->Find(TtiOID(2))->GetLehrmittelausleiheSatz(0), 0.0);
    v->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT LAS1 FROM schulformvorgaben WHERE Id = 1")).toDouble(), 11.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LAS13 FROM schulformvorgaben WHERE Id = 2")).toDouble(), 3.0);
    // The save must also reset the state of the written presets, or the next one would write them
    // again.
    EXPECT_EQ(v->Find(TtiOID(2))->ObjectState(), posClean);
}

TEST_F(SchuleTest, ChangingOnlyTheAddressOfASiteSavesIt)
{
    exec(QStringLiteral("INSERT INTO standort (Id, Nr, Name, Adresse) VALUES (1, 1, 'Haupthaus', 'Weg 1')"));
    TStandortListe* orte = ApplicationData().StandortListe();
    ASSERT_EQ(orte->Count(), 1);
    orte->GetItems(0)->SetAdresse(QStringLiteral("Weg 2"));
    // The address alone must mark the site as changed, because Save relies on that to write it.
    EXPECT_TRUE(orte->GetItems(0)->Dirty());
    orte->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Adresse FROM standort")).toString(), QStringLiteral("Weg 2"));
    // Raising the counter directly in the table imitates a change by another user. The site in
    // memory still holds its old counter, so the next save finds no matching row and must throw
    // instead of overwriting.
    exec(QStringLiteral("UPDATE standort SET UpdateCount = 9"));
    orte->GetItems(0)->SetAdresse(QStringLiteral("Weg 3"));
    EXPECT_THROW(orte->Save(), EConcurrentDataModification);
}

} // namespace

} // namespace orvik::test
