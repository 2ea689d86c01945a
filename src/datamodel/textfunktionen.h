#pragma once

#include <QString>
#include <QStringList>

namespace orvik {

// The name parts of a person (or guardian) that the caption texts join.
struct TPersonNamensteile {
    QString Vorname;
    QString Nachname;
    QString Namenszusatz;
    QString AdelsTitel;
    QString AkadTitel;
};

// School forms whose courses use the level names of the newer rules.
bool IstNiveauSchulform(int schulformKennzahl);
// A year 0-99 widened to four digits (70-99: 19xx, else 20xx); 1000-9999
// stay; every other value gives 0.
int Jahr4Stellen(int jahr);
// The school year (its starting year, two or four digits) is 2011 or later.
bool IstNiveauSchuljahr(int schuljahr);
bool NeueNiveausVerwenden(int schulformKennzahl, int schuljahr);

// Whether the upper-cased text holds one of the (upper-case) parts.
bool TextEnthaeltEinen(const QString& text, const QStringList& parts);
// Trims blanks at both ends, then removes one final comma.
QString KommaAmEndeEntfernen(const QString& text);
// Only the letters a to z turned into capitals (umlauts stay as they are).
QString GrossAZ(const QString& text);
// "Nachname, Vorname, Zusatz, Adel, Titel" without empty parts.
QString PersonNameMitKommas(const TPersonNamensteile& p);
// "Titel Adel Vorname Zusatz Nachname".
QString PersonVollerName(const TPersonNamensteile& p);
QString NameZusammensetzen(const QString& vorname, const QString& nachname, const QString& akadTitel,
                           const QString& adelsTitel, const QString& namenszusatz);
// Address lines of a guardian: "Titel Adel Vorname" and "Zusatz Nachname".
QString VerantwortlicherTitelRufname(const TPersonNamensteile& p);
QString VerantwortlicherZusatzNachname(const TPersonNamensteile& p);

} // namespace orvik
