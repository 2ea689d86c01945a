#pragma once

#include "domain/abitypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QComboBox;
class QWidget;

namespace orvik {

class Dataset;
class TAbiDBGrid;
class TDM;

// A grade cell of the class teaching or of the introductory-phase courses is
// marked by the pupil's regulation: 2002 below 5 (points), 2005 to 2016
// above 4 (marks), 2016 in a year group of the new counting below 5.
bool KarteiEPhNoteMarkiert(std::optional<GeltendeVOGO> vogo, bool neueZaehlung, const QVariant& wert);

// The size of the cells other than grades in the grade grids.
constexpr int KarteiKleineSchrift = 8;

// A grid on the dataset with the named columns and their titles ("" keeps
// the field's own).
TAbiDBGrid* KarteiGrid(Dataset* d, const QStringList& spalten, const QStringList& titel, const QString& name,
                       QWidget* parent);

// A hidden picker of fixed entries: the text shown, the key as item data.
QComboBox* KarteiFesteAuswahl(QWidget* owner, const QList<QPair<int, QString>>& eintraege);
// The entries of a text table from index von to bis.
template <class Texte>
QList<QPair<int, QString>> KarteiTexte(const Texte& texte, int von, int bis)
{
    QList<QPair<int, QString>> l;
    for (int i = von; i <= bis; ++i)
        l << qMakePair(i, abiText(texte[std::size_t(i)]));
    return l;
}

// The value of a field in row r of d (empty without the field).
QVariant KarteiWertIn(Dataset& d, int row, const QString& feld);

} // namespace orvik
