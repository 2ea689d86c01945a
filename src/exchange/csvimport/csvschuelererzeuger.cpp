/*
 * Checks the column assignment and then builds one pupil per selected record, with address,
 * contacts, guardians and language subjects. Pruefen raises on a faulty assignment before the
 * first pupil is built; after that, problems of a single record become messages and the run goes
 * on. A built pupil ends either in the pupil list or in the rejected list, and the messages only
 * point to it there. Fields are addressed by fixed positions, so the numbers here have to agree
 * with the field table of the assignment.
 */
#include "exchange/csvimport/csvschuelererzeuger.h"

#include "datamodel/adresse.h"
#include "datamodel/applicationdata.h"
#include "datamodel/belegung.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/faecherliste.h"
#include "datamodel/konfession.h"
#include "datamodel/konfessionenliste.h"
#include "datamodel/kontakt.h"
#include "datamodel/kontakteliste.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/laenderliste.h"
#include "datamodel/orteliste.h"
#include "datamodel/schueler.h"
#include "datamodel/schule.h"
#include "exchange/csvimport/csvfelder.h"
#include "exchange/csvimport/csvimport.h"
#include "exchange/kolvisexport/kolvisxmlmapper.h"
#include "platform/util/exception.h"

namespace orvik {

QString TCSVSchuelerErzeuger::Roh(int pos, int record) const
{
    return m_import.GetFeld(pos, record, false);
}

// Serves the fields whose value is then matched by name: sex, nationality, confession, kind of
// guardian and the languages.
QString TCSVSchuelerErzeuger::Konvertiert(int pos, int record) const
{
    return m_import.GetFeld(pos, record, true);
}

// Both ends are included. It asks whether columns are assigned, not whether the record has text in
// them, so the answer is the same for each record of a run.
bool TCSVSchuelerErzeuger::HatEines(int von, int bis) const
{
    for (int p = von; p <= bis; ++p)
        if (m_import.CSVHatFeld(p))
            return true;
    return false;
}

QDateTime TCSVSchuelerErzeuger::LeseDatum(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yyyy hh:mm:ss", "d.M.yyyy h:mm:ss", "dd.MM.yyyy hh:mm",
                          "d.M.yyyy h:mm", "yyyy-MM-dd", "yyyy-MM-ddThh:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    // two-digit years within fifty years of today
    for (const char* f : {"dd.MM.yy", "d.M.yy"}) {
        // The format yy gives a year in the 1900s, which moves up a century when the result is at
        // most fifty years ahead. With a current year of 2020 the limit is 2070: "12" becomes
        // 2012, while "80" would be 2080 and stays 1980.
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d.date().year() + 100 <= QDate::currentDate().year() + 50 ? d.addYears(100) : d;
    }
    // The invalid value tells the caller to leave the date unset.
    return {};
}

// Returns an empty text on success, else the reason. The address joins the person only after it
// has passed IsValid; on the earlier returns the unique_ptr deletes it. An opnv of -1 means there
// is no such field.
QString TCSVSchuelerErzeuger::ErzeugeAdresse(int record, TPerson& person, int strasse, int plz, int ort, int ortsteil,
                                             int landkreis, int opnv)
{
    std::unique_ptr<TAdresse> a(TBaseObject::CreateNew<TAdresse>(&person.Adressen()));
    a->SetStrasse(Roh(strasse, record));
    try {
        // A failure to find or create the town is turned into a message, so it costs this address
        // and not the whole import.
        a->SetOrt(ApplicationData().Orte()->FindCreate(Roh(plz, record), Roh(ort, record), Roh(ortsteil, record),
                                                       Roh(landkreis, record)));
    } catch (const Exception& e) {
        return e.message();
    }
    if (opnv >= 0)
        a->SetOPNV(Roh(opnv, record));
    QString meldung;
    if (!a->IsValid(meldung))
        return meldung.isEmpty() ? QStringLiteral("Adresse ungültig") : meldung;
    a->SetObjectState(posClean);
    person.Adressen().Add(a.release());
    return {};
}

void TCSVSchuelerErzeuger::ErzeugeKontakte(int record, TPerson& person, int telefon, int email)
{
    // The last position is the e-mail address, the ones before it are telephone numbers: 19 to 22
    // gives up to three telephones and one e-mail.
    for (int pos = telefon; pos <= email; ++pos) {
        const QString text = Roh(pos, record);
        if (text.isEmpty())
            continue;
        TKontakt* k = pos == email ? static_cast<TKontakt*>(TBaseObject::CreateNew<TEMailKontakt>(&person.Kontakte()))
                                   : TBaseObject::CreateNew<TTelefonKontakt>(&person.Kontakte());
        k->SetAdresse(text);
        k->SetObjectState(posClean);
        person.Kontakte().Add(k);
    }
}

// The unique_ptr holds the pupil until one of the two lists takes it, so each path has to end in
// exactly one release into a list.
void TCSVSchuelerErzeuger::ErzeugeSchueler(int record)
{
    TCSVSchuelerObjekte& temp = m_import.SchuelerListeTemp();
    std::unique_ptr<TSchueler> s(TBaseObject::CreateNew<TSchueler>(&temp));
    s->Attribute().SetObjectState(posCreate);
    s->Attribute().Read();
    // Set again so that the state is posCreate whatever Read leaves behind.
    s->Attribute().SetObjectState(posCreate);

    s->SetNachname(Roh(0, record));
    s->SetRufname(Roh(1, record));
    const int geschlecht = kolvisEnumFromName(kolvisEnumInfo<TGeschlecht>(), Konvertiert(3, record));
    // A name that matches no enum value gives a negative number, which becomes gUnbestimmt.
    s->SetGeschlecht(geschlecht < 0 ? gUnbestimmt : geschlecht);
    if (const QDateTime d = LeseDatum(Roh(4, record)); d.isValid())
        s->SetGeburtsdatum(d);
    if (const QDateTime d = LeseDatum(Roh(10, record)); d.isValid())
        s->SetAufnahmedatum(d);
    bool zahl = false;
    const int einschulung = Roh(11, record).trimmed().toInt(&zahl);
    if (zahl)
        s->SetErstEinschulJahr(einschulung);

    TKonfessionenListe& konfessionen = *ApplicationData().Konfessionen();
    const QString konfession = Konvertiert(9, record);
    const TKonfession* k = nullptr;
    // An empty value picks the entry with the code "0", other text is compared by name without
    // regard to case. The first hit ends the loop; without one k stays null and the pupil gets no
    // confession.
    for (int i = 0; i < konfessionen.Count() && !k; ++i)
        if (konfession.isEmpty() ? konfessionen.GetItems(i)->Kennzahl() == QStringLiteral("0")
                                 : konfessionen.GetItems(i)->Bezeichnung().compare(konfession, Qt::CaseInsensitive) == 0)
            k = konfessionen.GetItems(i);
    s->SetKonfession(k);
    s->SetBemerkungen(Roh(12, record));

    const QString staat = Konvertiert(8, record);
    TLaenderIsoListe& iso = *ApplicationData().LaenderIso();
    if (staat.isEmpty()) {
        s->SetStaatsangehoerigkeit(iso.Deutschland());
    } else {
        TLaenderListe& laender = *ApplicationData().Laender();
        // A country name that is not in the list leaves the nationality as it was.
        for (int i = 0; i < laender.Count(); ++i)
            if (laender.GetItems(i)->Bezeichnung().compare(staat, Qt::CaseInsensitive) == 0) {
                s->SetStaatsangehoerigkeit(iso.FindByLand(laender.GetItems(i)));
                break;
            }
    }

    if (HatEines(13, 18)) {
        // A failed address is only reported as skipped; the pupil itself goes on.
        const QString m = ErzeugeAdresse(record, *s, 13, 14, 15, 16, 17, 18);
        if (!m.isEmpty())
            m_import.Meldungen().AddSchuelerMeldung(s.get(), record, maUebergehen,
                                                    QStringLiteral("Schüler.Adresse übergangen: %1").arg(m));
    }
    if (HatEines(19, 22))
        ErzeugeKontakte(record, *s, 19, 22);
    s->SetGeburtsort(Roh(5, record));

    QString meldung;
    if (!s->IsValid(meldung)) {
        // The message takes the plain pointer before release hands the pupil to the rejected list,
        // which keeps it alive for the message. Guardians and year data are not built for such a
        // pupil.
        m_import.Meldungen().AddSchuelerMeldung(s.get(), record, maFehler, QStringLiteral("Fehler: %1").arg(meldung));
        m_import.SchuelerOhneZuordnung().Add(s.release());
        return;
    }
    if (HatEines(23, 24))
        ErzeugeVerantwortlichen1(record, *s);
    if (HatEines(37, 38))
        ErzeugeVerantwortlichen2(record, *s);
    ErzeugeJahrgangsdatensatz(record, *s);
    s->SetObjectState(posClean);
    bool gueltig = false;
    // An exception from the validation counts as a failed check with its text as the message, so
    // the remaining records are still processed.
    try {
        gueltig = TKolViSXMLMapper::DoValidate(s.get(), meldung, false);
    } catch (const Exception& e) {
        meldung = e.message();
    }
    if (gueltig) {
        temp.Add(s.release());
    } else {
        m_import.Meldungen().AddSchuelerMeldung(s.get(), record, maFehler, QStringLiteral("Fehler: %1").arg(meldung));
        m_import.SchuelerOhneZuordnung().Add(s.release());
    }
}

void TCSVSchuelerErzeuger::ErzeugeVerantwortlichen1(int record, TSchueler& schueler)
{
    ErzeugeVerantwortlichen(record, schueler, 23, gMaennlich);
}

void TCSVSchuelerErzeuger::ErzeugeVerantwortlichen2(int record, TSchueler& schueler)
{
    ErzeugeVerantwortlichen(record, schueler, 37, gWeiblich);
}

// The two guardians use equal blocks of fourteen positions, 23 to 36 and 37 to 50. An empty
// surname means the record has no such guardian, which gives no message. The default sex applies
// only when the converted value matches no enum name.
void TCSVSchuelerErzeuger::ErzeugeVerantwortlichen(int record, TSchueler& schueler, int b, int standardGeschlecht)
{
    // b + 0 surname, 1 first name, 2 sex, 4..8 address, 9..12 contacts, 13 kind
    if (Roh(b, record).isEmpty())
        return;
    std::unique_ptr<TVerantwortlicher> v(TBaseObject::CreateNew<TVerantwortlicher>());
    v->SetNachname(Roh(b, record));
    v->SetRufname(Roh(b + 1, record));
    const int geschlecht = kolvisEnumFromName(kolvisEnumInfo<TGeschlecht>(), Konvertiert(b + 2, record));
    v->SetGeschlecht(geschlecht < 0 ? standardGeschlecht : geschlecht);
    const int art = kolvisEnumFromName(kolvisEnumInfo<TVerantwortlichenArt>(), Konvertiert(b + 13, record));
    v->SetArt(art < 0 ? vaSonstige : art);
    // Assigned address columns of the guardian rule out the pupil's address, even when building
    // the guardian's own address fails. The copy needs the option, assigned pupil address columns
    // and an address that was really added to the pupil, so the pupil's address has to be built
    // first.
    if (HatEines(b + 4, b + 8)) {
        const QString m = ErzeugeAdresse(record, *v, b + 4, b + 5, b + 6, b + 7, b + 8, -1);
        if (!m.isEmpty())
            m_import.Meldungen().AddSchuelerMeldung(
                &schueler, record, maUebergehen,
                QStringLiteral("Verantwortlicher.Adresse von %1 übergangen: %2").arg(v->Caption(), m));
    } else if (m_import.SameAdress() && HatEines(13, 18) && schueler.Adressen().Count() > 0) {
        const TAdresse* quelle = schueler.Adressen().GetItems(0);
        // The guardian gets an address object of its own with the same values; the town is taken
        // over by its id, without a new lookup.
        auto* a = TBaseObject::CreateNew<TAdresse>(&v->Adressen());
        a->SetStrasse(quelle->Strasse());
        a->SetOrtId(quelle->OrtId());
        a->SetOPNV(quelle->OPNV());
        a->SetWohnsitzNr(quelle->WohnsitzNr());
        a->SetObjectState(posClean);
        v->Adressen().Add(a);
    }
    if (HatEines(b + 9, b + 12))
        ErzeugeKontakte(record, *v, b + 9, b + 12);
    QString meldung;
    if (!v->IsValid(meldung)) {
        // The entry names the pupil, since messages refer to pupils. The guardian is deleted on
        // return and the pupil stays in the import.
        m_import.Meldungen().AddSchuelerMeldung(&schueler, record, maUebergehen,
                                                QStringLiteral("Verantwortlicher %1 übergangen: %2").arg(v->Caption(), meldung));
        return;
    }
    v->SetObjectState(posClean);
    auto* link = TBaseObject::CreateNew<TSchuelerVerantwortlicher>(&schueler.Verantwortliche());
    // The guardian hangs on the pupil through this link object, which takes the pointer released
    // here.
    link->SetVerantwortlicher(v.release());
    schueler.Verantwortliche().Add(link);
}

void TCSVSchuelerErzeuger::ErzeugeJahrgangsdatensatz(int record, TSchueler& schueler)
{
    TSchuelerJahrgangsdaten* jgd = schueler.CreateNewJGD();
    TFaecherListe& faecher = TCSVImport::Fremdsprachen();
    // The order matches the positions from 51 on: i = 2 reads field 53 and gives fstDritte.
    const TFremdsprachenTyp typen[] = {fstErste, fstZweite, fstDritte, fstHerkSprUnterricht};
    for (int i = 0; i < 4; ++i) {
        const QString wert = Konvertiert(51 + i, record);
        if (wert.isEmpty())
            continue;
        const TFach* fach = nullptr;
        for (int f = 0; f < faecher.Count() && !fach; ++f)
            if (faecher.GetItems(f)->Bezeichnung().compare(wert, Qt::CaseInsensitive) == 0)
                fach = faecher.GetItems(f);
        // A language without a matching subject is left out without a message.
        if (!fach)
            continue;
        auto* b = TBaseObject::CreateNew<TBelegung>(&jgd->Belegungen());
        b->SetFremdsprachenTyp(typen[i]);
        b->SetFach(fach);
        jgd->Belegungen().Add(b);
    }
}

} // namespace orvik

namespace orvik {

// Nothing assigned in the range is fine; one assigned column makes street, postcode and town
// (strasse, + 1, + 2) required. With 27 to 31, a district at 30 alone raises the message.
void TCSVImport::PruefeAdresse(int von, int bis, int strasse, const QString& meldung) const
{
    bool eines = false;
    for (int p = von; p <= bis; ++p)
        eines = eines || CSVHatFeld(p);
    if (eines && !(CSVHatFeld(strasse) && CSVHatFeld(strasse + 1) && CSVHatFeld(strasse + 2)))
        throw Exception(meldung);
}

void TCSVImport::Pruefen()
{
    // This is application-wide data and is not reset here, so the choice outlasts the check.
    ApplicationData().OrtNeuAutoAnlegen = m_neueOrte;
    // All missing required fields are gathered first, so the user sees them in one message.
    QString fehlend;
    for (int pos = 0; pos < CSVFeldAnzahl; ++pos)
        if (CSVFeldPflicht(pos) && !CSVHatFeld(pos))
            fehlend += QStringLiteral("Pflichtfeld %1 ist keinem CSV-Feld zugeordnet").arg(CSVFeldName(pos)) +
                       QStringLiteral("\r\n");
    if (!fehlend.isEmpty())
        throw Exception(fehlend);
    // Has to come before the pupils are built, because they read the converted values.
    CalcFields();

    // A new check starts with empty lists. An incomplete address assignment raised further down
    // therefore leaves them empty, while a missing required field above leaves the earlier results
    // in place.
    m_schuelerTemp->Clear();
    m_abgelehnt->Clear();
    m_meldungen->Clear();
    FillMapping();
    const QString zusatz = QStringLiteral(
        "\r\nEs müssen mindestens Strasse, PLZ und Ort zugeordnet werden.\r\n"
        "Falls keine Adresszuzordnung gewünscht, bitte den %1-Adressfeldern kein CSV-Feld zuordnen.");
    const QString verantw = zusatz.arg(QStringLiteral("Verantwortlichen")) +
                            QStringLiteral(" In diesem Fall wird die Adresse des Schülers auch dem Verantwortlichen zugeordnet!");
    PruefeAdresse(13, 18, 13, QStringLiteral("Schüler-Adresszuordnung unvollständig!") + zusatz.arg(QStringLiteral("Schüler")));
    PruefeAdresse(27, 31, 27, QStringLiteral("Verantwortlicher1-Adresszuordnung unvollständig!") + verantw);
    PruefeAdresse(41, 45, 41, QStringLiteral("Verantwortlicher2-Adresszuordnung unvollständig!") + verantw);

    TCSVSchuelerErzeuger erzeuger(*this);
    // The index r also becomes the CSV record number in the messages, so it counts all records and
    // not just the selected ones.
    for (int r = 0; r < RecordCount(); ++r)
        if (Ausgewaehlt(r))
            erzeuger.ErzeugeSchueler(r);
}

} // namespace orvik
