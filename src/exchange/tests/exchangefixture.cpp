/*
 * Builds the exchange documents that the tests read and write. One part turns text into a parsed
 * document with its bound root, wrapping a bare body in the root element first where needed. The
 * other part fills a pupil element through the export binding, with small helpers for the person
 * block and for elements that pair a code with a text. Values set here come back in the golden
 * tests, so changing one changes the written bytes and the checks that read them back.
 */
#include "exchangefixture.h"

namespace orvik::testing {

ParsedKolvis parseKolvis(const QByteArray& text, KolvisVariant variant)
{
    // Document and root travel in one struct because the root is bound to this very document and
    // is used together with it.
    ParsedKolvis p;
    p.document.loadFromBytes(text);
    // The switch follows loading and precedes binding. For the import variant it stays off, so
    // reading an absent element does not add it to the document under test.
    p.document.setCreateNodesOnAccess(variant == KolvisVariant::Export);
    p.root = Getkolvis(p.document, variant);
    return p;
}

QByteArray kolvisText(const QByteArray& body, const QString& ns)
{
    // The body goes in as it stands, without escaping, so callers must pass well-formed UTF-8
    // markup. An empty body gives a start tag directly followed by the end tag.
    return "<?xml version=\"1.0\"?>\n<kolvis xmlns=\"" + ns.toUtf8() + "\" version=\"1.5\">" + body +
           "</kolvis>\n";
}

QString schemaFile() { return QStringLiteral(ORVIK_KOLVIS_XSD); }

namespace {

// Fills the person block of the pupil only; the guardian gets a shorter person in fillFullPupil.
void fillPerson(const TXMLPerson& p)
{
    p.SetVorname(QStringLiteral("Anna"));
    p.SetVornamen(QStringLiteral("Anna Luise"));
    p.SetNachname(QString::fromUtf8("Gärtner"));
    p.SetTitel(QStringLiteral("Dr."));
    p.SetAdelstitel(QStringLiteral("von"));
    p.SetAkadtitel(QStringLiteral("Prof."));
    p.SetNamenszusatz(QStringLiteral("jun."));
    p.SetGeburtsdatum(QDate(2001, 2, 3));
    p.SetGeschlecht(gWeiblich);
    const TXMLAdresse a = p.Adressen().Add();
    // Both residence flags are set on the one address so that both elements get written, not
    // because the combination is realistic.
    a.SetHauptwohnsitz(true);
    a.SetZweitwohnsitz(true);
    a.SetOpnv(QStringLiteral("Linie 7"));
    const TXMLOrt o = a.Ort();
    o.SetLandkreis(QStringLiteral("Region Hannover"));
    o.SetName(QStringLiteral("Hannover"));
    o.SetOrtsteil(QStringLiteral("Linden"));
    o.SetPlz(QStringLiteral("30449"));
    a.SetStrasse(QString::fromUtf8("Fössestraße 5"));
    p.Bild().SetText(QStringLiteral("/9j/4AAQ"));
    const TXMLKontakt k = p.Kontakte().Add();
    k.SetTyp(kaEMail);
    k.SetText(QStringLiteral("a@example.org"));
    k.SetHauptkontakt(true);
    p.SetRufname(QStringLiteral("Lu"));
}

// Both strings are read as UTF-8, so literals with umlauts can be passed.
void fillCode(const TXMLKennzahltext& c, const char* code, const char* text)
{
    c.SetKennzahl(QString::fromUtf8(code));
    c.SetText(QString::fromUtf8(text));
}

} // namespace

// The setters work on const binding objects, so a const reference is enough to write into the
// document. Containers get one entry each through Add(), and the returned object is then filled in
// place.
void fillFullPupil(const TXMLSchueler& s)
{
    fillPerson(s.Person());
    s.SetIdentnummer(QStringLiteral("20010203000017"));
    s.SetFoerderbedarfab(QDate(2010, 9, 1));
    s.SetAufnahmedatum(QDate(2011, 8, 4));
    s.SetAbgangsdatum(QDate(2020, 7, 15));
    s.SetVonschule(QStringLiteral("Grundschule Am Park"));
    s.SetVorschuleempf(empfGymnasium);
    s.SetNachschule(QStringLiteral("Berufsschule"));
    fillCode(s.Abschluss(), "4", "Abitur");
    s.SetBerufswunsch(QStringLiteral("Tischlerin"));
    s.SetErsteinschulJahr(2007);
    s.SetKrankenkasse(QStringLiteral("AOK"));
    fillCode(s.Geburtsland(), "000", "Deutschland");
    const TXMLLandIso gi = s.Geburtslandiso();
    gi.SetCode(QStringLiteral("DE"));
    gi.SetText(QStringLiteral("Deutschland"));
    s.SetZuzugsjahr(2003);
    fillCode(s.Verkehrssprache(), "de", "Deutsch");
    s.SetTrendempfehlung(empfRealschule);
    s.SetEmpfehlung(empfIGS);
    // The import binding gives this school form name back through Elternentscheidung(), and the
    // one of Elternwunschneu() through Elternwunsch(); the golden test checks both.
    const tXMLNachbarSchule e = s.Elternentscheidungneu();
    e.SetSchulformname(QStringLiteral("Gymnasium"));
    e.SetVonnach(QStringLiteral("nach"));
    s.Elternwunschneu().SetSchulformname(QStringLiteral("IGS"));
    fillCode(s.Konfession(), "EV", "evangelisch");
    s.SetGeburtsort(QStringLiteral("Celle"));
    s.SetVersbemerkung(QStringLiteral("versetzt"));
    fillCode(s.Staatsangehoerigkeit(), "000", "deutsch");
    const TXMLLandIso si = s.Staatsangehoerigkeitiso();
    si.SetCode(QStringLiteral("DE"));
    si.SetText(QStringLiteral("Deutschland"));
    const TXMLVerantwortlicher v = s.Verantwortliche().Add();
    const TXMLPerson vp = v.Person();   // the person's elements appear once above
    vp.SetVorname(QStringLiteral("Berta"));
    vp.SetVornamen(QStringLiteral("Berta"));
    vp.SetNachname(QString::fromUtf8("Gärtner"));
    // The date is set to the empty value on purpose instead of being skipped, next to the real
    // birth date of the pupil.
    vp.SetGeburtsdatum(emptyDate());
    vp.SetGeschlecht(gUnbestimmt);
    v.SetErziehungsberechtigt(true);
    v.SetUmgangsberechtigt(true);
    v.SetArt(vaMutter);
    const TXMLBefristeterVorgang b = s.Befristetevorgaenge().Add();
    b.SetVorgang(QStringLiteral("Attest"));
    b.SetVon(QDate(2019, 1, 7));
    b.SetBis(QDate(2019, 3, 31));
    fillCode(s.Herkunft(), "1", "Grundschule");
    const TXMLSchulform nf = s.Nachschulform();
    nf.SetBezeichnung(QStringLiteral("Berufsschule"));
    // A negative code makes sure that the sign survives writing and reading back.
    nf.SetKennzahl(-12);
    nf.SetKuerzel(QStringLiteral("BS"));
    const TXMLJahrgangsdaten j = s.Jahrgangsdatenliste().Add();
    j.SetSchulname(QStringLiteral("Gymnasium am Wall"));
    j.SetSchulgliederungsbezeichnung(QStringLiteral("Sek I"));
    fillCode(j.Schulform(), "15", "Gymnasium");
    j.SetGruppenbezeichnung(QStringLiteral("10b"));
    j.SetJahrgangsstufe(10);
    const TXMLBelegung be = j.Belegungen().Add();
    fillCode(be.Fach(), "120", "Englisch");
    be.SetKurs(QStringLiteral("E1"));
    be.SetNiveau(knErhoeht);
    be.SetVon(5);
    be.SetBis(10);
    be.SetBelegungsart(baWahlpflicht);
    const TXMLBewertung w1 = be.Bewertung1();
    w1.SetArt(baWert);
    w1.SetWert(2);
    // The second assessment gets an art but no value; reading it back gives the value 0.
    be.Bewertung2().SetArt(baBefreit);
    be.SetFremdsprachentyp(fstErste);
    j.SetKlassensprecher(true);
    j.SetStadtschuelerrat(true);
    j.SetSchuelersprecher(true);
    j.SetKreisschuelerrat(true);
    j.SetLehrmittelausleiheart(QStringLiteral("entgeltlich"));
    j.SetLehrmittelbezahlt(true);
    // The amount is given in raw units, and the golden test compares it with the same raw value
    // after reading back.
    j.SetLehrmittelgezahlterbetrag(Currency::fromRaw(125000));
    j.SetLehrmittelausleiheDatum(QDate(2019, 8, 20));
    j.SetFoerderung(QStringLiteral("Lesen"));
    j.SetFoerderungab(QDate(2019, 9, 1));
    j.SetStatus(jgdsVersetzung);
    j.SetEnddatum(QDate(2020, 7, 15));
    j.SetFoerderbedarfdeutschab(QDate(2019, 10, 1));
    // These enumerated elements exist beside the plain true/false flags set above, so both groups
    // have to be filled.
    j.SetJgdklassensprecher(jgkStellvertreter);
    j.SetJgdstadtschuelerrat(jssrStadtschuelerrat);
    j.SetJgdschuelersprecher(jssSchuelersprecher);
    j.SetJgdkreisschuelerrat(jskrStellvertreter);
    j.SetProfil(QStringLiteral("sprachlich"));
    j.SetProfil2(QStringLiteral("bilingual"));
    j.Sonderpaedbedarfe().Add(QStringLiteral("Lernen"));
}

} // namespace orvik::testing
