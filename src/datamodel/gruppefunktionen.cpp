// The group's operations over its pupils' records: counts, the speaker
// checks and their save, leavers and the enforcement of presets.
#include "datamodel/applicationdata.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/gruppe.h"
#include "datamodel/schueler.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schuljahr.h"
#include "datamodel/textfunktionen.h"

namespace orvik {

namespace {

// Away today by one of the pupil's events.
bool voruebergehendAbwesend(const TSchueler& s, const QDate& heute)
{
    static const QStringList woerter = {QStringLiteral("LERAUSTAUSCH"), QStringLiteral("AUSLAND"), QStringLiteral("ABWESENHEIT"),
                                        QStringLiteral("BEURLAUBUNG")};
    const TBefristeteVorgaengeListe& l = s.BefristeteVorgaenge();
    for (int i = 0; i < l.Count(); ++i) {
        const TBefristeterVorgang* v = l.GetItems(i);
        // Both ends count and the time of day is dropped: an event from 3 May 14:00 to 5 May 08:00
        // covers the whole of 3, 4 and 5 May.
        if (v->Von().date() <= heute && heute <= v->Bis().date() && TextEnthaeltEinen(v->Vorgang(), woerter))
            return true;
    }
    return false;
}

// Gives 0 when the group has no division or the division no school year. The year limits in
// IsGruppenfunktionenValid then fail, so neither check runs for such a group.
int schuljahr4(const TGruppe& g)
{
    const TSchulgliederung* sg = g.Schulgliederung();
    const TSchuljahr* sj = sg ? sg->Schuljahr() : nullptr;
    return sj ? sj->Schuljahr4() : 0;
}

// Other states, such as posEmpty, make the checks below skip a list instead of loading it, so an
// unread list passes as valid.
bool gelesen(const TtiObject& o) { return o.ObjectState() == posUpdate || o.ObjectState() == posClean; }

} // namespace

int TGruppe::anzahl(TGeschlecht geschlecht, bool nachGeschlecht)
{
    const bool ausblenden = ApplicationData().AbgaengerAusblenden();
    if (FJahrgangsdaten->ObjectState() == posEmpty)
        FJahrgangsdaten->ReadPK();
    if (ausblenden) {
        std::vector<TSchueler*> schueler;
        for (int i = 0; i < FJahrgangsdaten->Count(); ++i)
            schueler.push_back(FJahrgangsdaten->GetItems(i)->Schueler());
        // Has to come before the counting loop, which goes through each pupil's events. Without
        // hiding the events are not looked at, so nothing is loaded.
        BefristeteVorgaengeVorladen(schueler);
    }
    const QDate heute = QDate::currentDate();
    int n = 0;
    for (int i = 0; i < FJahrgangsdaten->Count(); ++i) {
        const TAktiveJahrgangsdaten* j = FJahrgangsdaten->GetItems(i);
        const TSchueler* s = j->Schueler();
        // A record without a pupil matches no gender but still counts in the total: without
        // hiding, 11 male, 8 female and 1 record without pupil give 11, 8 and 20.
        if (nachGeschlecht && (!s || s->Geschlecht() != geschlecht))
            continue;
        if (ausblenden && ((s && voruebergehendAbwesend(*s, heute)) || j->Status() != jgdsNormal))
            continue;
        ++n;
    }
    return n;
}

bool TGruppe::IsGruppenfunktionenValid(TtiObjectErrors& errors) const
{
    // The caller's list may already hold errors; comparing sizes makes the result speak only of
    // those added here.
    const qsizetype vorher = errors.size();
    const int jahr = schuljahr4(*this);
    if ((FKlassenverbandart == kvaSEK1 || FKlassenverbandart == kvaSEK2Klassenverband) && jahr > 2010 &&
        gelesen(*fJGDSListeForKlassensprecher)) {
        int sprecher = 0;
        for (int i = 0; i < fJGDSListeForKlassensprecher->Count(); ++i) {
            const TJGD* j = fJGDSListeForKlassensprecher->GetItems(i);
            if (j->Klassensprecher() == jgkKlassensprecher && j->Status() == jgdsNormal)
                ++sprecher;
        }
        if (sprecher > 1)
            errors << TtiObjectError{QStringLiteral("Klassensprecher(in)"),
                                     QStringLiteral("Es kann nur einen Klassensprecher und Stellvertreter geben (OvSchG § 72 und 76).")};
    }
    const TSchulgliederung* sg = Schulgliederung();
    if (FKlassenverbandart == kvaSEK2 && jahr > 2016 && sg && gelesen(sg->JGDSListeForFunktionen())) {
        const TJGDSListeForFunktionen& l = sg->JGDSListeForFunktionen();
        // The limit belongs to the whole year level, so the representatives are counted in the
        // division's list and not in this group's own. Reaching the limit is allowed: with 3
        // permitted, 3 pass and 4 give the error.
        const int erlaubt = l.GetAnzahlVertreterSek2Max(FJahrgangsstufe);
        int vertreter = 0;
        for (int i = 0; i < l.Count(); ++i) {
            const TJGD* j = l.GetItems(i);
            if (j->JGDStufe() == FJahrgangsstufe && j->Klassensprecher() == jgkKlassensprecher && j->Status() == jgdsNormal)
                ++vertreter;
        }
        if (vertreter > erlaubt)
            errors << TtiObjectError{QStringLiteral("Schülervertretung"),
                                     QStringLiteral("Zu viele Schülervertreter. \rAktuelle Anzahl Vertreter %1. Erlaubt sind %2  bei %3 "
                                                    "Schüler(innen).\rIn Jahrgangstufen, die nicht im Klassenverband organisiert, sind 1 "
                                                    "Vertreter je 20 Schüler(innen) erlaubt.")
                                         .arg(vertreter)
                                         .arg(erlaubt)
                                         .arg(l.GetCountOfJahrgangsstufe(FJahrgangsstufe))};
    }
    return errors.size() == vorher;
}

// Appends to the caller's text instead of replacing it, with a line break between entries, so the
// texts of several groups can be gathered in one string.
bool TGruppe::IsGruppenfunktionenValid(QString& errorMessage) const
{
    TtiObjectErrors errors;
    const bool ok = IsGruppenfunktionenValid(errors);
    for (const TtiObjectError& e : std::as_const(errors)) {
        if (!errorMessage.isEmpty())
            errorMessage += QLatin1Char('\n');
        errorMessage += e.ErrorMessage;
    }
    return ok;
}

bool TGruppe::GruppenfunktionenSpeichern()
{
    // The error texts end with this function; a caller who wants to show them has to call
    // IsGruppenfunktionenValid as well. The division's list used by the upper-level check is not
    // saved here.
    TtiObjectErrors errors;
    const bool ok = IsGruppenfunktionenValid(errors);
    fJGDSListeForKlassensprecher->Save();
    return ok;
}

bool TGruppe::SindAlleAbgegangen() const
{
    // Judges only what is in memory: a list that was not read yet is empty and gives false, so the
    // records must be loaded before the call.
    if (FJahrgangsdaten->IsEmpty())
        return false;
    for (int i = 0; i < FJahrgangsdaten->Count(); ++i) {
        const TAktiveJahrgangsdaten* j = FJahrgangsdaten->GetItems(i);
        if (!j->Deleted() && j->Status() == jgdsNormal)
            return false;
    }
    return true;
}

void TGruppe::FachvorgabenDurchsetzen()
{
    if (FFachVorgaben->ObjectState() == posEmpty)
        FFachVorgaben->Read();
    if (FJahrgangsdaten->ObjectState() == posEmpty)
        FJahrgangsdaten->Read();
    for (int i = 0; i < FJahrgangsdaten->Count(); ++i) {
        TBelegungenListe& b = FJahrgangsdaten->GetItems(i)->Belegungen();
        // Tests for emptiness and not for the state, so a record that really has no enrolments is
        // read again on each call.
        if (b.IsEmpty())
            b.Read();
        for (int k = 0; k < b.Count(); ++k)
            if (b.GetItems(k)->Kursbezeichnung().isEmpty())
                b.GetItems(k)->SetDeleted(true);
    }
    // Comes last so that the presets meet records whose enrolments are loaded and whose nameless
    // ones are already marked deleted.
    FFachVorgaben->Durchsetzen();
}

} // namespace orvik
