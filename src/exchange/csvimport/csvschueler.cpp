/*
 * Builds the entries of the message list and sums them up as counts or as one text.
 */
#include "exchange/csvimport/csvschueler.h"

#include "datamodel/schueler.h"

namespace orvik {

QString MeldungsartAsString(TMeldungsart art)
{
    return art == maFehler ? QStringLiteral("Fehler") : QStringLiteral("Übergehen");
}

TCSVSchueler::TCSVSchueler(TSchueler* schueler, TMeldungsart art, const QString& meldung, int csvZeile)
    : fSchueler(schueler), fCSVZeile(csvZeile), fMeldung(meldung), fMeldungsArt(art)
{
    InitNew(false);
    // Set after InitNew, so the entry starts clean whatever state InitNew leaves.
    SetObjectState(posClean);
}

TCSVSchueler* TCSVSchuelerListe::AddSchuelerMeldung(TSchueler* schueler, int csvZeile, TMeldungsart art,
                                                    const QString& meldung)
{
    auto* eintrag = new TCSVSchueler(schueler, art, meldung, csvZeile);
    Add(eintrag);
    // The pupil may be null, and a state other than posCreate is left as it is.
    if (schueler && schueler->ObjectState() == posCreate)
        schueler->SetObjectState(posClean);
    return eintrag;
}

int TCSVSchuelerListe::CountFehler() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += GetItems(i)->Meldungsart() == maFehler;
    return n;
}

int TCSVSchuelerListe::CountUebergehen() const
{
    // Whatever is not maFehler counts here: five entries with two errors give three.
    return Count() - CountFehler();
}

QString TCSVSchuelerListe::Text() const
{
    QString t;
    for (int i = 0; i < Count(); ++i)
        t += GetItems(i)->Meldung() + QStringLiteral("\r\n");
    return t;
}

} // namespace orvik
