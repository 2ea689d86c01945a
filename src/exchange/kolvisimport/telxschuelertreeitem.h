#pragma once

// One pupil of a loaded exchange file as the import dialog lists it: the
// pupil element, its language list, and the texts and sort keys of the
// list's columns, computed once when the item is made. The free functions
// answer the same on demand from the element.

#include "exchange/kolvisexport/kolvisfremdsprache.h"
#include "exchange/txmlschueler.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace orvik {

inline constexpr int KolvisSpaltenAnzahl = 20;
enum TKolvisSpalte {
    ksVorname, ksName, ksKlasse, ksGeboren, ksGeburtsort, ksGeschlecht, ksKonfession, ksStaat,
    ksStrasse, ksPLZ, ksOrt, ksTelefon1, ksTelefon2, ksEMail, ksIdent, ksFremdspr, ksZensur,
    ksSchulgliederung, ksJahrgangsstufe, ksStatus
};
// The headings, "Vorname" to "Status".
const QStringList& KolvisSpaltenTitel();
// The language columns do not sort.
bool KolvisSpalteSortierbar(int spalte);

// The record whose values count as the pupil's present ones; null when none.
TXMLJahrgangsdaten AktuelleJahrgangsdaten(const TXMLSchueler& s);
// The first main-residence address, else the first address, else null.
TXMLAdresse FindeAdresse(const TXMLPerson& p);
// The n-th (from 1) contact of that kind, else null.
TXMLKontakt FindeKontakt(const TXMLPerson& p, TKontaktArt art, int n);
// The display text of a status ("" for a value outside the list).
QString KolvisStatusText(int status);
// Appends a line: after a line break when the text is not empty.
void KolvisZeileAnhaengen(QString& text, const QString& wert);

// Computed from the element for each call.
QString KolvisSpaltenText(const TXMLSchueler& s, const TFremdsprachenListe& sprachen, int spalte);
// Date for "Geboren", integer for "Jahrgangsstufe", null for the language
// columns, the text otherwise.
QVariant KolvisSortWert(const TXMLSchueler& s, const TFremdsprachenListe& sprachen, int spalte);
// Order of two sort values of a column: negative, 0 or positive.
int KolvisSortVergleich(const QVariant& a, const QVariant& b);

class TElXSchuelerTreeItem
{
public:
    explicit TElXSchuelerTreeItem(const TXMLSchueler& schueler);
    TElXSchuelerTreeItem(const TElXSchuelerTreeItem&) = delete;
    TElXSchuelerTreeItem& operator=(const TElXSchuelerTreeItem&) = delete;

    TXMLSchueler Schueler;
    TFremdsprachenListe Sprachen;
    bool Checked = false;

    const QString& text(int spalte) const { return m_texte[size_t(spalte)]; }
    const QVariant& sortWert(int spalte) const { return m_sort[size_t(spalte)]; }
    bool hatJahrgangsdaten() const { return m_hatJgd; }
    // the person's "rufname", a blank and "nachname"
    QString name() const;

private:
    std::array<QString, KolvisSpaltenAnzahl> m_texte;
    std::array<QVariant, KolvisSpaltenAnzahl> m_sort;
    bool m_hatJgd = false;
};

// The selection criteria: the class text and the checked entries of the
// three lists; substring tests without regard to case.
struct TKolvisKriterien
{
    QString klasse;
    QStringList schulgliederungen;
    QStringList jahrgangsstufen;
    QStringList status;

    bool aktiv() const;
    // At least one criterion active and every active one met.
    bool erfuellt(const TElXSchuelerTreeItem& item) const;
};

} // namespace orvik
