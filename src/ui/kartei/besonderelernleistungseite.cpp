/*
 * Builds the tab for the special achievement and decides which of its parts are visible. Two
 * conditions work independently: the check box shows or hides the whole group, and the current
 * point in time shows or hides the details inside it. The details therefore appear when both hold,
 * while the subject needs just the check box. The inputs are tied to fields of the pupil table
 * through TFeldVerknuepfung, which is also told how to treat the text, for example as a number or
 * a date.
 */
#include "ui/kartei/besonderelernleistungseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteinotenkontext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvik {

// Kept as UTF-8 bytes; the constructor converts it with fromUtf8 before it goes into the hint.
const char* const TBesondereLernleistungSeite::Regeltext =
    "11.4 Sofern die Voraussetzungen nach Absatz 4 erfüllt werden, kann eine Besondere Lernleistung auch in einem "
    "Fach erbracht werden, das nicht dem Aufgabenfeld des vierten Prüfungsfachs nach Absatz 9 zugeordnet ist. In "
    "einem Fach, das bereits als erstes, zweites, drittes oder fünftes Prüfungsfach gewählt worden ist, kann keine "
    "Besondere Lernleistung eingebracht werden. Eine Besondere Lernleistung kann an die Stelle des vierten "
    "Prüfungsfachs Deutsch, Fremdsprache oder Mathematik nur dann treten, wenn sie in dem jeweiligen Fach erbracht "
    "worden ist; die Verpflichtung nach Absatz 4 Nr. 2 ist dadurch erfüllt.";

TBesondereLernleistungSeite::TBesondereLernleistungSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent)
{
    Dataset* s = &schueler();
    auto* l = new QVBoxLayout(this);
    Hinweis = new QLabel(QStringLiteral("Bitte beachten Sie die Neuerung in der VOGO: \n\u201E%1\u201C")
                             .arg(QString::fromUtf8(Regeltext)),
                         this);
    Hinweis->setWordWrap(true);
    l->addWidget(Hinweis);
    BesondLL = new QCheckBox(QStringLiteral("besondere Lernleistung erbracht"), this);
    TFeldVerknuepfung::binde(BesondLL, s, QStringLiteral("BesondLL"));
    // The click shows or hides the group at once; changes that come from the dataset go through
    // SchuelerGeaendert.
    connect(BesondLL, &QCheckBox::clicked, this, &TBesondereLernleistungSeite::gruppeZeigen);
    l->addWidget(BesondLL);

    Gruppe = new QGroupBox(QStringLiteral("besondere Lernleistung"), this);
    auto* gl = new QVBoxLayout(Gruppe);
    auto* fach = new QFormLayout;
    BLLFach = new QLineEdit(Gruppe);
    TFeldVerknuepfung::binde(BLLFach, s, QStringLiteral("BLLFach"), TFeldVerknuepfung::Grossbuchstaben);
    fach->addRow(QStringLiteral("Fach:"), BLLFach);
    gl->addLayout(fach);
    Einzelheiten = new QWidget(Gruppe);
    auto* el = new QFormLayout(Einzelheiten);
    el->setContentsMargins(0, 0, 0, 0);
    // The pointer is taken by reference, so one call fills the member and also returns the input
    // for the form row.
    auto zahl = [&](QLineEdit*& e, const char* feld) {
        e = new QLineEdit(Einzelheiten);
        TFeldVerknuepfung::binde(e, s, QLatin1String(feld), TFeldVerknuepfung::Zahl);
        return e;
    };
    el->addRow(QStringLiteral("schriftlicher Teil:"), zahl(BLLSchriftl, "BLLSchriftl"));
    auto* koll = new QGroupBox(QStringLiteral("Kolloqium:"), Einzelheiten);
    auto* kl = new QFormLayout(koll);
    BLLKolloqium = new QLineEdit(koll);
    TFeldVerknuepfung::binde(BLLKolloqium, s, QStringLiteral("BLLKolloqium"), TFeldVerknuepfung::Zahl);
    kl->addRow(QStringLiteral("Note:"), BLLKolloqium);
    auto* termin = new QHBoxLayout;
    BLLKollDatum = new QLineEdit(koll);
    BLLKollDatum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    // Date and time are two inputs on the same field, BLLKollTermin, each bound to its own part of
    // it.
    TFeldVerknuepfung::binde(BLLKollDatum, s, QStringLiteral("BLLKollTermin"), TFeldVerknuepfung::Datum);
    BLLKollZeit = new QLineEdit(koll);
    TFeldVerknuepfung::binde(BLLKollZeit, s, QStringLiteral("BLLKollTermin"), TFeldVerknuepfung::Uhrzeit);
    termin->addWidget(BLLKollDatum);
    termin->addWidget(BLLKollZeit);
    kl->addRow(QStringLiteral("Datum/Zeit:"), termin);
    el->addRow(koll);
    el->addRow(QStringLiteral("Ergebnis (mehrfach):"), zahl(BLLMehrfach, "BLLMehrfach"));
    gl->addWidget(Einzelheiten);
    l->addWidget(Gruppe);
    l->addStretch();

    // Both calls set the first visibility and need Gruppe, Einzelheiten and BesondLL to exist, so
    // they stand at the end.
    ZeitpunktGeaendert();
    SchuelerGeaendert(nullptr);
}

void TBesondereLernleistungSeite::gruppeZeigen() { Gruppe->setVisible(BesondLL->isChecked()); }

void TBesondereLernleistungSeite::SchuelerGeaendert(const Field* field)
{
    // A null field stands for a change of the whole row, as in the constructor's call.
    if (zeileOder(field, "BesondLL"))
        gruppeZeigen();
}

// The comparison is strict: at zpVersKonf itself the details are still hidden, and they appear
// from the next later value on.
void TBesondereLernleistungSeite::ZeitpunktGeaendert() { Einzelheiten->setVisible(kontext().AktZP() > zpVersKonf); }

} // namespace orvik
