/*
 * Turns plain pupil descriptions into a KolViS XML file and loads such a file through the import
 * classes. The binding objects are handles into the document, so setting a value on one changes
 * the XML that is saved afterwards. Tests first write the file, then load it, and pass the
 * resulting items on as plain pointers.
 */
#include "kolvisimport_fixture.h"

#include "exchangefixture.h"

#include <QDir>

namespace orvik::testing {

void KolvisImportDateien::fuellen(const TXMLSchueler& x, const Schueler& s)
{
    const TXMLPerson p = x.Person();
    p.SetVorname(s.rufname);
    p.SetVornamen(s.rufname);
    p.SetNachname(s.nachname);
    p.SetGeburtsdatum(s.geboren);
    p.SetGeschlecht(s.geschlecht);
    // The street decides about the whole address: with an empty strasse, ort and plz are dropped
    // too.
    if (!s.strasse.isEmpty()) {
        const TXMLAdresse a = p.Adressen().Add();
        a.SetHauptwohnsitz(true);
        a.Ort().SetName(s.ort);
        a.Ort().SetPlz(s.plz);
        a.SetStrasse(s.strasse);
    }
    if (!s.telefone.isEmpty() || !s.emails.isEmpty()) {
        const TXMLKontakte k = p.Kontakte();
        for (const QString& t : s.telefone) {
            const TXMLKontakt c = k.Add();
            c.SetTyp(kaTelefon);
            c.SetText(t);
        }
        for (const QString& t : s.emails) {
            const TXMLKontakt c = k.Add();
            c.SetTyp(kaEMail);
            c.SetText(t);
        }
    }
    p.SetRufname(s.rufname);
    x.SetIdentnummer(s.ident);
    if (!s.konfession.isEmpty()) {
        x.Konfession().SetKennzahl(s.konfessionKz);
        x.Konfession().SetText(s.konfession);
    }
    x.SetGeburtsort(s.geburtsort);
    if (!s.staat.isEmpty()) {
        x.Staatsangehoerigkeitiso().SetCode(s.staatCode);
        x.Staatsangehoerigkeitiso().SetText(s.staat);
    }
    // Guardians differ only in name and custody; birth date, gender and kind are the same for
    // each.
    if (!s.eltern.isEmpty()) {
        const TXMLVerantwortliche v = x.Verantwortliche();
        for (const auto& [vor, nach, sorge] : s.eltern) {
            const TXMLVerantwortlicher e = v.Add();
            e.Person().SetVorname(vor);
            e.Person().SetVornamen(vor);
            e.Person().SetNachname(nach);
            e.Person().SetGeburtsdatum(QDate(1970, 1, 1));
            e.Person().SetGeschlecht(gUnbestimmt);
            e.Person().SetRufname(vor);
            e.SetErziehungsberechtigt(sorge);
            e.SetArt(vaMutter);
        }
    }
    const TXMLJahrgangsdatenliste liste = x.Jahrgangsdatenliste();
    // A stufe of 0 leaves out the main year record, while the languages below still get theirs.
    if (s.stufe > 0) {
        const TXMLJahrgangsdaten j = liste.Add();
        j.SetSchulgliederungsbezeichnung(s.gliederung);
        j.SetGruppenbezeichnung(s.klasse);
        j.SetJahrgangsstufe(std::uint32_t(s.stufe));
        j.SetStatus(s.status);
        j.SetEnddatum(QDate(2026, 7, 1));
    }
    // Each language entry becomes a year record of its own with one enrolment. Its end date rises
    // with the year, so stufe 5 gives 2005-07-01 and stufe 10 gives 2010-07-01, both before the
    // main record's 2026-07-01.
    for (const Sprache& sp : s.sprachen) {
        const TXMLJahrgangsdaten j = liste.Add();
        j.SetJahrgangsstufe(std::uint32_t(sp.stufe));
        j.SetEnddatum(QDate(2000 + sp.stufe, 7, 1));
        const TXMLBelegung b = j.Belegungen().Add();
        b.Fach().SetKennzahl(sp.kennzahl);
        b.Fach().SetText(sp.fach);
        b.SetNiveau(knGrundlegend);
        b.SetVon(std::uint32_t(sp.stufe));
        b.SetBis(std::uint32_t(sp.stufe));
        b.SetBelegungsart(sp.art);
        // A note of 0 is written; only negative values mean none.
        if (sp.note >= 0) {
            b.Bewertung2().SetArt(baWert);
            b.Bewertung2().SetWert(sp.note);
        }
        b.SetFremdsprachentyp(sp.typ);
    }
    // Runs last, so a test can change or add to anything set above.
    if (s.extra)
        s.extra(x);
}

// Calling it again with the same name overwrites the earlier file, and the file vanishes with dir.
// The version is set after the root attributes so that the caller's value is the one that stands.
QString KolvisImportDateien::datei(const QList<Schueler>& schueler, const QString& version, const QString& name)
{
    XmlDocument doc;
    const TXMLKolViS root = Newkolvis(doc);
    WriteKolvisRootAttributes(root, QStringLiteral("9.1"), QStringLiteral("3.2"));
    root.SetVersion(version);
    for (const Schueler& s : schueler)
        fuellen(root.Add(), s);
    const QString f = QDir(dir.path()).filePath(name);
    doc.saveToFile(f);
    return f;
}

void Geladen::laden(const QString& datei)
{
    dokument.Lade(datei, schemaFile());
    items = dokument.Eintraege();
}

// The pointers belong to items and become invalid with the next laden.
std::vector<const TElXSchuelerTreeItem*> Geladen::alle() const
{
    std::vector<const TElXSchuelerTreeItem*> r;
    for (const auto& i : items)
        r.push_back(i.get());
    return r;
}

} // namespace orvik::testing
