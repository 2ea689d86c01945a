// The report filter without a server: clauses, names, catalogue, values,
// the condition text and the description.
#include "filtertesthilfe.h"
#include "kolvisfixture.h"

#include "datamodel/filter.h"
#include "datamodel/filterfelder.h"

#include <QLocale>

namespace orvik::test {

namespace {

// German regional settings for the duration of a test.
class DeutscheEinstellungen {
public:
    // The member initialiser copies the current default before the body replaces it; the other way
    // round the old setting would be lost.
    DeutscheEinstellungen() : m_alt(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Restoring in the destructor also works when a test returns early from a failed ASSERT, so
    // later tests don't inherit the German settings.
    ~DeutscheEinstellungen() { QLocale::setDefault(m_alt); }

private:
    QLocale m_alt;
};

TEST(Filter, ClausesNamesAndDescription)
{
    // A new filter has a fixed set of four clauses, is inactive, joins with AND and leaves out the
    // Abgaenger. Valid clause indexes are therefore 0 to 3, and both 4 and -1 throw the same
    // message.
    TFilter f(ffoApplication);
    EXPECT_EQ(f.Count(), 4);
    EXPECT_FALSE(f.Active());
    EXPECT_TRUE(f.Und());
    EXPECT_FALSE(f.MitAbgaengern());
    EXPECT_EQ(fehlerVon([&] { f.GetFilterKlausel(4); }), QStringLiteral("Zu viele Filterklauseln"));
    EXPECT_EQ(fehlerVon([&] { f.GetFilterKlausel(-1); }), QStringLiteral("Zu viele Filterklauseln"));
    EXPECT_EQ(fehlerVon([] { TFilter::GetOpName(11); }), QStringLiteral("Unbekannter Vergleich für Filter"));
    // The table is positional: the entry at index n is the text for the operation with value n,
    // from 0 to 10. Inserting an operation in the middle means shifting this table as well; 11 is
    // the first value refused above.
    const char* const namen[] = {"", "ist gleich", "beginnt mit", "enthält", "ist größer als", "ist kleiner als",
                                 "ist größer gleich", "ist kleiner gleich", "ist ungleich", "ist leer", "ist nicht leer"};
    for (int op = opOhne; op <= opNichtLeer; ++op)
        EXPECT_EQ(TFilter::GetOpName(op), QString::fromUtf8(namen[op]));

    // Clauses 0 and 2 are filled and 1 stays empty. The description must skip the gap without
    // doubling the connective, and an operation such as "ist leer" ends without a value.
    setze(f, 0, "SchuelerNachname", opBeginntMit, QStringLiteral("M"));
    f.GetFilterKlausel(0).SetAnzeigeWert(QStringLiteral("M"));
    setze(f, 2, "SchuelerOrtsname", opLeer, QString());
    EXPECT_EQ(f.GetBeschreibung(), QStringLiteral("SchuelerNachname beginnt mit M UND SchuelerOrtsname ist leer"));
    f.SetUnd(false);
    EXPECT_EQ(f.Beschreibung(), QStringLiteral("SchuelerNachname beginnt mit M ODER SchuelerOrtsname ist leer"));
    f.GetFilterKlausel(0).SetAnzeigeWert(QStringLiteral("x"));
    // Clear restores AND, which was switched off above, and empties the clauses. The display value
    // "x" survives, so a leftover display value must not be taken as a sign that a clause is in
    // use.
    f.Clear();
    EXPECT_TRUE(f.Und());
    EXPECT_TRUE(f.GetFilterKlausel(0).IsEmpty());
    EXPECT_EQ(f.GetFilterKlausel(0).AnzeigeWert(), QStringLiteral("x")) << "clearing keeps type and display value";
    EXPECT_EQ(f.GetBeschreibung(), QString());
}

TEST(Filter, CatalogueLookups)
{
    // Pins the size of the catalogue; adding or removing a field means changing this number.
    EXPECT_EQ(FilterFelderAnzahl(), 158);
    // Each row gives a field name, the SQL expression it maps to and the extra condition it needs.
    // Names are matched without regard to case, and several names may share one expression, as the
    // two Strasse fields do. The texts are compared literally, including odd capitals such as
    // "ANd". An unknown or empty name yields empty texts, not an exception.
    const struct {
        const char* name;
        const char* ausdruck;
        const char* where;
    } faelle[] = {
        {"GruppeStandort", "g.StandortID", ""},
        {"gruppestandort", "g.StandortID", ""},
        {"SchuelerTelefon", "skt.Adresse", "and ( skt.art = 0)"},
        {"SCHUELERTELEFON1", "skt.Adresse", "and ( skt.art = 0)"},
        {"SchuelerEMail", "ske.Adresse", "and ( ske.art = 1)"},
        {"SchuelerBankverbindung", "skb.Adresse", "and ( skb.art = 2)"},
        {"SchuelerFax", "skf.Adresse", "and ( skf.art = 3)"},
        {"LernmittelausleiheDatum", "ja.LehrmittelausleiheDatum",
         "ANd (( ja.LehrmittelausleiheID IS NOT NULL) AnD ( ja.LehrmittelausleiheID != 500)) "},
        {"SchuelerSchulbesuchsjahr", "_formel1_", ""},
        {"SchuelerBildVorhanden", "b.Data is not null", ""},
        {"SerienbriefFrauHerrn", "-1.", ""},
        {"VerantwStrasse", "va.Strasse", ""},
        {"Verantw2Strasse", "va.Strasse", ""},
        {"SchuelerWohnsitz", "a3.Hauptwohnsitz", ""},
        {"JahrgangsdatenProfil", "ja.ProfilID", ""},
        {"Unbekannt", "", ""},
        {"", "", ""},
    };
    for (const auto& c : faelle) {
        EXPECT_EQ(TFilter::FldInOrigFld(QString::fromUtf8(c.name)), QString::fromUtf8(c.ausdruck)) << c.name;
        EXPECT_EQ(TFilter::GetSQLWhere(QString::fromUtf8(c.name)), QString::fromUtf8(c.where)) << c.name;
    }
    // Attribute fields carry their name inside the field name: the part between the quotation
    // marks is returned, and a name without that form gives an empty string.
    EXPECT_EQ(TFilter::FindEigenschaftsWert(QStringLiteral("Attribut \"Farbe\"")), QStringLiteral("Farbe"));
    EXPECT_EQ(TFilter::FindEigenschaftsWert(QStringLiteral("SchuelerNachname")), QString());
    // the three records with only an export name are never found
    int nurExport = 0;
    // Adds 1 for each record whose alias is the empty string. The alias is dereferenced without a
    // check, so a record without one needs "" and not a null pointer.
    for (int i = 0; i < FilterFelderAnzahl(); ++i)
        nurExport += !*FilterFelder()[i].KolViSAlias;
    EXPECT_EQ(nurExport, 3);
}

TEST(Filter, ValuesAreParsedWithTheRegionalSettings)
{
    // The decimal comma and the day.month.year dates in the table depend on these settings.
    DeutscheEinstellungen de;
    // An empty fehler means that the conversion must succeed and return wert. A date comes back as
    // ISO text, "15.03.2024" as "2024-03-15". A reference of 9000000000 does not fit into 32 bits
    // and needs qint64, and a day that does not exist, such as 31 February, is refused.
    const struct {
        TFilterFeldTyp typ;
        const char* inhalt;
        QVariant wert;
        const char* fehler;
    } faelle[] = {
        {fftBoolean, "1", true, ""},
        {fftBoolean, "Ja", true, ""},
        {fftBoolean, "Nein", false, ""},
        {fftBoolean, "0", false, ""},
        {fftBoolean, "wahr", {}, "\"wahr\" ist kein gültiger Wahrheitswert."},
        {fftDezimal, "12,5", 12.5, ""},
        {fftDezimal, "12x", {}, "\"12x\" ist keine gültige Dezimalzahl."},
        {fftDatum, "15.03.2024", QStringLiteral("2024-03-15"), ""},
        {fftDatum, "31.02.2024", {}, "\"31.02.2024\" ist kein gültiges Datum."},
        {fftInteger, "42", qint64(42), ""},
        {fftReferenz, "9000000000", qint64(9000000000LL), ""},
        {fftAufzaehlung, "4,5", {}, "\"4,5\" ist keine gültige Ganzzahl."},
        {fftString, "O'Brien", QStringLiteral("O'Brien"), ""},
    };
    for (const auto& c : faelle) {
        TFilterKlausel k;
        // No field name is set: the declared type alone decides how the text is converted.
        k.SetFeldTyp(c.typ);
        k.SetInhalt(QString::fromUtf8(c.inhalt));
        if (*c.fehler) {
            EXPECT_EQ(fehlerVon([&] { k.GetSQLWert(); }), QString::fromUtf8(c.fehler));
        } else {
            EXPECT_EQ(k.GetSQLWert(), c.wert) << c.inhalt;
        }
    }
    // a bad value leaves the script unbuilt
    TFilter f;
    // The old script text makes the reset visible. BuildFilterSQL throws on the bad date, and
    // SQLCode is then empty instead of still holding "alt", so a stale script cannot be run by
    // mistake.
    f.SetSQLCode(QStringLiteral("alt"));
    setze(f, 0, "SchuelerGeburtsdatum", opGleich, QStringLiteral("gestern"), fftDatum);
    EXPECT_EQ(fehlerVon([&] { f.BuildFilterSQL(fbGruppe); }), QStringLiteral("\"gestern\" ist kein gültiges Datum."));
    EXPECT_EQ(f.SQLCode(), QString());
}

TEST(Filter, ConditionTexts)
{
    TFilter f;
    // Without clauses the status condition is all that remains; once the Abgaenger are included,
    // even that goes and the text is empty.
    EXPECT_EQ(f.GetFeldConditions(true), QStringLiteral(" ( ja.Status = 0 ) "));
    f.SetMitAbgaengern(true);
    EXPECT_EQ(f.GetFeldConditions(true), QString());

    f.SetMitAbgaengern(false);
    // With OR the clauses must be bracketed before the status is added. AND binds tighter than OR
    // in SQL, so without the brackets the status would restrict just the last clause.
    f.SetUnd(false);
    setze(f, 0, "SchuelerNachname", opGleich, QStringLiteral("Meier"));
    setze(f, 1, "SchuelerZuzugsjahr", opLeer, QString(), fftInteger);
    EXPECT_EQ(f.GetFeldConditions(true), QStringLiteral("( \r\n\r\n ( \r\n (p.Nachname = :fw0 AND p.Nachname IS NOT NULL) \r\n OR \r\n"
                                                        " ( s.Zuzugsjahr IS NULL) \r\n )\r\n ) AND (ja.Status = 0) "));
    // The "ist leer" clause compares with NULL and binds nothing, so there is one value for two
    // clauses.
    EXPECT_EQ(f.FilterWerte(), (QVariantMap{{QStringLiteral("fw0"), QStringLiteral("Meier")}}));

    const struct {
        const char* feld;
        TOperation op;
        const char* inhalt;
        TFilterFeldTyp typ;
        const char* bedingung;
        QVariant wert;
    } faelle[] = {
        {"SchuelerNachname", opBeginntMit, "50%_a\\", fftString, " (p.Nachname LIKE :fw0 AND p.Nachname IS NOT NULL) ",
         QStringLiteral("50\\%\\_a\\\\%")},
        {"SchuelerNachname", opEnthaelt, "x", fftString, " (p.Nachname LIKE :fw0 AND p.Nachname IS NOT NULL) ", QStringLiteral("%x%")},
        {"SchuelerNachname", opLeer, "", fftString, "( p.Nachname IS NULL OR p.Nachname = '')", {}},
        {"SchuelerZuzugsjahr", opNichtLeer, "", fftInteger, " (NOT ( s.Zuzugsjahr IS NULL)) ", {}},
        {"SchuelerGeburtsdatum", opKleinerAls, "2010-01-01", fftDatum,
         " (p.Geburtsdatum < :fw0 AND ( p.Geburtsdatum IS NOT NULL) AND (p.Geburtsdatum > '1900-01-01')) ", QStringLiteral("2010-01-01")},
        {"SchuelerGeburtsdatum", opGroesserAls, "2010-01-01", fftDatum, " (p.Geburtsdatum > :fw0 AND p.Geburtsdatum IS NOT NULL) ",
         QStringLiteral("2010-01-01")},
        {"SchuelerGeburtsdatum", opLeer, "", fftDatum, " ( p.Geburtsdatum IS NULL OR p.Geburtsdatum <= '1900-01-01') ", {}},
        {"SchuelerGeburtsdatum", opEnthaelt, "1", fftDatum, "", {}},
        {"JahrgangsdatenProfil", opGleich, "7", fftReferenz,
         " ( (ja.ProfilID = :fw0 AND ja.ProfilID IS NOT NULL)  ) OR (  (ja.Profil2ID = :fw0 AND ja.Profil2ID IS NOT NULL)  )", qint64(7)},
        {"SchuelerBankverbindung", opEnthaelt, "123", fftString,
         "((  (skb.Adresse LIKE :fw0 AND skb.Adresse IS NOT NULL)  ) and ( skb.art = 2))", QStringLiteral("%123%")},
        {"SchuelerBankverbindung", opLeer, "", fftString, "( skb.Adresse IS NULL OR skb.Adresse = '')", {}},
        {"Unbekannt", opGleich, "1", fftString, "", {}},
    };
    // The catalogue's extra condition is added to the "contains" row of SchuelerBankverbindung but
    // not to its "is empty" row. An unknown field, or "contains" on a date, gives no condition at
    // all instead of an error.
    for (const auto& c : faelle) {
        TFilterKlausel k;
        k.SetFeldname(QString::fromUtf8(c.feld));
        k.SetVergleich(c.op);
        k.SetInhalt(QString::fromUtf8(c.inhalt));
        k.SetFeldTyp(c.typ);
        TFilterWerte werte;
        EXPECT_EQ(k.GetOriginalFilter(0, true, werte), QString::fromUtf8(c.bedingung)) << c.feld << " " << c.op;
        // A missing key returns an invalid QVariant, which is what the rows with {} expect: no
        // value was bound.
        EXPECT_EQ(werte.Werte().value(QStringLiteral("fw0")), c.wert) << c.feld << " " << c.op;
    }
}

TEST(Filter, RecordedTextShowsTheValuesAsLiterals)
{
    TFilter f;
    f.SetMitAbgaengern(true);
    setze(f, 0, "SchuelerBankverbindung", opEnthaelt, QStringLiteral("123"));
    const QString c = f.GetFeldConditions(true);
    // The placeholder is replaced by the value in quotes, wildcards included, which makes the text
    // readable on its own.
    EXPECT_TRUE(FilterSQLMitWerten(c, f.FilterWerte(), nullptr)
                    .contains(QStringLiteral("((  (skb.Adresse LIKE '%123%' AND skb.Adresse IS NOT NULL)  ) and ( skb.art = 2))")));
    // quotes and backslashes cannot leave the literal
    setze(f, 0, "SchuelerNachname", opGleich, QStringLiteral("x\\' OR 1=1 -- "));
    const QString bedingung = f.GetFeldConditions(true);
    const QString d = FilterSQLMitWerten(bedingung, f.FilterWerte(), nullptr);
    // Both special characters are doubled: x\' in the input becomes x\\'' in the literal, so the
    // rest of the input stays part of the string.
    EXPECT_TRUE(d.contains(QStringLiteral("p.Nachname = 'x\\\\'' OR 1=1 -- '"))) << d.toStdString();
    // :fw1 is also the beginning of :fw10. Plain text replacement would turn :fw10 into 10, but
    // the expected value is 2. Names without a value, here :Id, stay as they are.
    EXPECT_EQ(FilterSQLMitWerten(QStringLiteral(":fw1 :fw10 :Id"), {{QStringLiteral("fw1"), 1}, {QStringLiteral("fw10"), 2}}, nullptr),
              QStringLiteral("1 2 :Id"));
    // The type of each value decides its form: numbers stand bare with a decimal point, text is
    // quoted, true becomes 1 and an invalid QVariant becomes NULL.
    EXPECT_EQ(FilterSQLMitWerten(QStringLiteral(":fw0 :fw1 :fw2 :fw3"),
                                 {{QStringLiteral("fw0"), 12.5}, {QStringLiteral("fw1"), QStringLiteral("2024-03-15")},
                                  {QStringLiteral("fw2"), true}, {QStringLiteral("fw3"), QVariant()}},
                                 nullptr),
              QStringLiteral("12.5 '2024-03-15' 1 NULL"));
}

TEST(Filter, FurtherBuilders)
{
    TFilter f;
    f.SetAbgaengerAusblenden(0);
    // The two fields need different additions: the second address brings in temp_adr2, and the
    // attribute brings in a join on its type.
    setze(f, 0, "SchuelerOrtsname2", opGleich, QStringLiteral("Nordstadt"));
    setze(f, 1, "Attribut \"Farbe\"", opGleich, QStringLiteral("rot"));
    const QString update = f.BuildUpdateSQL(QStringLiteral("UPDATE jahrgangsdaten j SET j.Klassensprecher = 1"), QStringLiteral("and (1 = 1)"));
    // All three address tables are dropped first, whether needed or not, since temporary tables
    // live as long as the connection. The first one created is temp_adr2, the table that this
    // filter uses.
    EXPECT_TRUE(update.startsWith(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_adr;\r\nDROP TEMPORARY TABLE IF EXISTS temp_adr2;\r\n"
                                                 "DROP TEMPORARY TABLE IF EXISTS temp_adr3;\r\nCREATE TEMPORARY TABLE temp_adr2 ( SELECT a.ID, ")));
    EXPECT_FALSE(update.contains(QStringLiteral("temp_BelCount")));
    // The given statement is limited by a subselect that collects the matching ja.id values, so
    // the statement itself must use the alias j.
    EXPECT_TRUE(update.contains(QStringLiteral("UPDATE jahrgangsdaten j SET j.Klassensprecher = 1 where j.id in ( Select Distinct ja.id \r\nFROM schule sch")));
    EXPECT_TRUE(update.contains(QStringLiteral("LEFT OUTER JOIN temp_adr2 a2 ON (a2.PersonId=p.Id)")));
    EXPECT_TRUE(update.contains(QStringLiteral("left outer join attributtyp   at1 on ((at1.Bezeichnung = :fw2) and (at1.Deleted = false)) ")));
    // The attribute name is bound as a value too, not written into the join. fw0 and fw1 are taken
    // by the contents of the two clauses, which leaves fw2.
    EXPECT_EQ(f.FilterWerte().value(QStringLiteral("fw2")), QStringLiteral("Farbe"));
    // The extra condition follows the status condition inside the subselect, so it narrows the
    // selection before the bracket closes.
    EXPECT_TRUE(update.endsWith(QStringLiteral(") AND (ja.Status = 0)  and (1 = 1)  ) ;")));

    f.Clear();
    f.SetMitAbgaengern(true);
    setze(f, 0, "Verantw1Ortsname", opGleich, QStringLiteral("Nordstadt"));
    setze(f, 1, "SchuelerTelefon", opBeginntMit, QStringLiteral("0"));
    setze(f, 2, "VerantwEMail", opLeer, QString());
    // The joins come in the builder's own order, not in that of the clauses: skt stands first
    // although it belongs to clause 1. Each join may only use aliases introduced before it, so va
    // needs v, and v and vke need sv.
    EXPECT_EQ(f.BuildFilterSQLForVirt(),
              QStringLiteral("LEFT OUTER JOIN kontakt skt on (skt.personID = p.ID) and (skt.art = 0)\r\n"
                             "LEFT OUTER JOIN schuelerverantwortlicher sv on (sv.SchuelerId=s.id)\r\n"
                             "LEFT OUTER JOIN verantwortlicher v ON (v.Id=sv.VerantwortlicherId)\r\n"
                             "LEFT OUTER JOIN temp_adr3 va ON (va.PersonId=v.Id)\r\n"
                             "LEFT OUTER JOIN kontakt vke on (vke.personID = sv.VerantwortlicherId) and (vke.art = 1)\r\n"));
    // Aliases listed here count as already joined and are left out, so both kontakt joins
    // disappear.
    f.Prefixes() = QStringList{QStringLiteral("skt"), QStringLiteral("vke")};
    EXPECT_FALSE(f.BuildFilterSQLForVirt().contains(QStringLiteral("kontakt")));

    f.Clear();
    setze(f, 0, "SchuelerEMail", opGleich, QStringLiteral("a"));
    setze(f, 1, "SchuelerFax", opGleich, QStringLiteral("b"));
    setze(f, 2, "Verantw1Nachname", opGleich, QStringLiteral("c"));
    setze(f, 3, "SchuelerNachname", opGleich, QStringLiteral("d"));
    // Verantw1Nachname registers the alias vp without adding a join text, and SchuelerNachname
    // adds neither. Afterwards the list holds just the aliases of this run; skt and vke from above
    // are gone.
    EXPECT_EQ(f.GetFeldJoins(), QStringLiteral("LEFT OUTER JOIN kontakt ske on (ske.PersonID= p.ID and ske.Art = 1)\r\n"
                                               "LEFT OUTER  JOIN kontakt skf on (skf.PersonID= p.ID and skf.Art = 3)\r\n"));
    EXPECT_EQ(f.Prefixes(), (QStringList{QStringLiteral("ske"), QStringLiteral("skf"), QStringLiteral("vp")}));
    QString join;
    // Returns the alias and puts the join text into the second argument. This join has no
    // restriction on Art, unlike the one for SchuelerTelefon2, which uses the alias skt.
    EXPECT_EQ(f.FindJoinClause(QStringLiteral("SchuelerKontaktNurIntern"), join), QStringLiteral("sknt"));
    EXPECT_EQ(join, QStringLiteral("LEFT OUTER  JOIN kontakt sknt on (sknt.PersonID= p.ID)\r\n"));
    EXPECT_EQ(f.FindJoinClause(QStringLiteral("SchuelerTelefon2"), join), QStringLiteral("skt"));
    EXPECT_EQ(join, QStringLiteral("LEFT OUTER  JOIN kontakt skt on (skt.PersonID= p.ID and skt.Art = 0)\r\n"));
    EXPECT_EQ(f.FindJoinClause(QStringLiteral("Verantw1Telefon1"), join), QString()) << "no join flag";
}

} // namespace

} // namespace orvik::test
