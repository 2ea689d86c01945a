#pragma once

class QString;

namespace orvik {

class TFHRDM;
class TFHRErgebnis;
class TFHRKursListe;
class TFortschritt;

// Fills a pupil's course list for the Fachhochschulreife from the year group
// and writes a selection and its result back. Works on the pupil on which
// the year-group module's pupil table stands; an unknown pupil reads and
// writes nothing. Both switch the year-group module's events off while they
// run.
class TFHRDataComposer {
public:
    // Appends the pupil's courses (one per half-year mark). With
    // `cWithAblage` an archive mark higher than the year group's counts.
    static void Read(TFHRKursListe* AKurse, bool cWithAblage);
    static void Read(TFHRDM& dm, TFHRKursListe* AKurse, bool cWithAblage);
    // The result columns and every course row's selection, in one unit of
    // work over both databases.
    static void Write(const TFHRErgebnis* AErgebnis);
    static void Write(TFHRDM& dm, const TFHRErgebnis* AErgebnis, bool aktualisieren = true);
};

// The best selection of the current pupil over the half-year pairs 1/2,
// 2/3 and 3/4, written back; the stored selection is discarded.
void BerechneFHRFuerSchueler(TFHRDM& dm, bool aktualisieren = true);
void BerechneFHRFuerSchueler();
// The same for every pupil of the year-group pupil table in one unit of
// work; a failure undoes all and names the pupil.
void BerechneFHRFuerAlleSchueler(TFHRDM& dm, TFortschritt* fortschritt = nullptr);

} // namespace orvik
