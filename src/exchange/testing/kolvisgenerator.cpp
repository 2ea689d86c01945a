/*
 * Fills an export document with made-up pupils from one seeded number sequence and can save it as
 * bytes. fill() builds the tree from the pupil down to the enrolments, and person() writes the
 * personal data of pupils and guardians alike. Random choices go through below() and pick(), which
 * both take the next value of m_state. That state runs on from call to call, so adding or dropping
 * one draw changes what is generated after it.
 */
#include "exchange/testing/kolvisgenerator.h"

namespace orvik {

// The state must not be zero, since shifting and xoring zero gives zero for good; the constructor
// turns seed 0 into 1 for that reason. From state 1 the three steps give 8193, 8193 and 270369,
// which is both the result and the new state.
std::uint32_t KolvisGenerator::next()
{
    // xorshift32: the same file for the same seed on every machine
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

QString KolvisGenerator::pick(std::initializer_list<const char*> words)
{
    // The list must hold at least one word, because below() takes the remainder by its size.
    return QString::fromUtf8(words.begin()[below(int(words.size()))]);
}

void KolvisGenerator::person(const TXMLPerson& p, bool pupil)
{
    const QString first = pick({"Anna", "Jörg", "Lena", "Mehmet", "Sophie", "Jonas", "Zoë", "Paul"});
    p.SetRufname(first);
    p.SetVorname(first);
    p.SetVornamen(first + QStringLiteral(" Maria"));
    p.SetNachname(pick({"Müller", "Schmidt", "Yılmaz", "Weiß", "Becker", "Hoffmann"}));
    // Pupils are born in 2005 to 2010, guardians in 1965 to 1984. The day stops at 28 so that the
    // date is valid in February too.
    p.SetGeburtsdatum(QDate(pupil ? 2005 + below(6) : 1965 + below(20), 1 + below(12), 1 + below(28)));
    p.SetGeschlecht(static_cast<TGeschlecht>(1 + below(2)));
    const TXMLAdresse a = p.Adressen().Add();
    a.SetHauptwohnsitz(true);
    const TXMLOrt ort = a.Ort();
    ort.SetName(pick({"Hannover", "Göttingen", "Celle", "Hildesheim"}));
    ort.SetPlz(QString::number(30000 + below(9000)));
    ort.SetLandkreis(QStringLiteral("Region"));
    a.SetStrasse(pick({"Hauptstraße", "Lindenweg", "Am Markt"}) + QLatin1Char(' ') +
                 QString::number(1 + below(120)));
    const TXMLKontakte kontakte = p.Kontakte();
    const TXMLKontakt tel = kontakte.Add();
    tel.SetTyp(kaTelefon);
    tel.SetText(QStringLiteral("0511 ") + QString::number(100000 + below(900000)));
    tel.SetHauptkontakt(true);
    const TXMLKontakt mail = kontakte.Add();
    mail.SetTyp(kaEMail);
    mail.SetText(first.toLower() + QStringLiteral("@example.org"));
}

void KolvisGenerator::fill(XmlDocument& document, const Shape& shape)
{
    const TXMLKolViS root = Newkolvis(document);
    document.setIndent(true);
    WriteKolvisRootAttributes(root, QStringLiteral("9.1"), QStringLiteral("3.2"));
    for (int i = 0; i < shape.pupils; ++i) {
        const TXMLSchueler s = root.Add();
        person(s.Person(), true);
        // Counting up from a fixed base keeps the numbers unique within one file.
        s.SetIdentnummer(QString::number(20100000000000LL + i));
        s.SetAufnahmedatum(QDate(2016 + below(3), 8, 1));
        s.SetVonschule(QStringLiteral("Grundschule Süd"));
        s.SetEmpfehlung(static_cast<TEmpfehlung>(below(5)));
        const TXMLKennzahltext konfession = s.Konfession();
        konfession.SetKennzahl(QString::number(1 + below(9)));
        konfession.SetText(pick({"evangelisch", "katholisch", "ohne"}));
        const TXMLLandIso land = s.Staatsangehoerigkeitiso();
        land.SetCode(QStringLiteral("DE"));
        land.SetText(QStringLiteral("Deutschland"));
        const TXMLVerantwortliche guardians = s.Verantwortliche();
        for (int g = 0; g < shape.guardians; ++g) {
            const TXMLVerantwortlicher v = guardians.Add();
            person(v.Person(), false);
            v.SetErziehungsberechtigt(true);
            // The first guardian becomes the mother; with more than two, the rest are fathers.
            v.SetArt(g == 0 ? vaMutter : vaVater);
        }
        const TXMLJahrgangsdatenliste years = s.Jahrgangsdatenliste();
        for (int y = 0; y < shape.yearRecords; ++y) {
            const TXMLJahrgangsdaten j = years.Add();
            j.SetSchulname(QStringLiteral("Gymnasium am Wall"));
            const TXMLKennzahltext form = j.Schulform();
            form.SetKennzahl(QStringLiteral("15"));
            form.SetText(QStringLiteral("Gymnasium"));
            // Record y is grade 5 + y, so six records run from grade 5 to 10, with a class letter
            // from a to d.
            j.SetGruppenbezeichnung(QString::number(5 + y) + QLatin1Char('a' + below(4)));
            j.SetJahrgangsstufe(std::uint32_t(5 + y));
            j.SetLehrmittelgezahlterbetrag(Currency::fromRaw(below(1000) * 500));
            // The last record gets jgdsNormal, those before it jgdsVersetzung; a single record
            // gets jgdsNormal.
            j.SetStatus(y + 1 == shape.yearRecords ? jgdsNormal : jgdsVersetzung);
            const TXMLBelegungen enrolments = j.Belegungen();
            for (int e = 0; e < shape.enrolments; ++e) {
                const TXMLBelegung b = enrolments.Add();
                const TXMLKennzahltext fach = b.Fach();
                fach.SetKennzahl(QString::number(100 + e));
                fach.SetText(pick({"Deutsch", "Mathematik", "Englisch", "Französisch", "Biologie"}));
                b.SetNiveau(knGrundlegend);
                b.SetVon(std::uint32_t(5 + y));
                b.SetBis(std::uint32_t(5 + y));
                b.SetBelegungsart(static_cast<TBelegungsArt>(below(3)));
                const TXMLBewertung w = b.Bewertung1();
                w.SetArt(baWert);
                w.SetWert(1 + below(6));
                if (e < 2)
                    b.SetFremdsprachentyp(e == 0 ? fstErste : fstZweite);
            }
        }
    }
}

// A second call on the same generator goes on in the sequence; to get the first file again, make a
// new generator with the same seed.
QByteArray KolvisGenerator::file(const Shape& shape)
{
    XmlDocument document;
    fill(document, shape);
    return document.saveToBytes();
}

} // namespace orvik
