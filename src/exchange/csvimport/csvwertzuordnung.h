#pragma once

// What the value dialog edits: the distinct CSV values of one column beside
// the target values, the targets shown in the grid, and the resulting pairs.

#include "domain/kolvistypes.h"
#include "exchange/csvimport/csvwertepaare.h"

#include <QStringList>

namespace orvik {

class TCSVWertZuordnung {
public:
    // A lookup field: target values, CSV values, column and field name.
    void Init(const QStringList& kolvisWerte, const QStringList& csvWerte, const QString& csvSpalte,
              const QString& kolvisFeld);
    // An enumeration field: its member names up to the highest, without
    // "empfIGS" and "gUnbestimmt".
    void Init(const KolvisEnumInfo& typ, int hoechstes, const QString& csvSpalte, const QString& kolvisFeld,
              const QStringList& csvWerte);
    static QStringList AufzaehlungsWerte(const KolvisEnumInfo& typ, int hoechstes);

    const QStringList& KolvisWerte() const { return fKolvisWerte; }
    const QStringList& CSVWerte() const { return fCSVWerte; }
    const QString& CSVSpalte() const { return m_csvSpalte; }
    const QString& KolvisFeld() const { return m_kolvisFeld; }
    // The target shown in the grid row of each CSV value.
    const QStringList& Ziele() const { return m_ziele; }

    void SetColMapping(const TCSVWertePaare& paare);
    const TCSVWertePaare& ColMapping() const { return fColMapping; }

    // A drop is accepted only on an empty target cell of a data row.
    bool KannAblegen(int zeile) const;
    // Drops from the target list and from the grid; false when refused.
    bool AblegenAusListe(int zeile, const QString& wert);
    bool AblegenAusGrid(int von, int nach, bool kopie);
    // Empties a target cell; the pair stays.
    void Entfernen(int zeile);

    void AutoZuordnung();
    void AutoZuordnungAehnlich();
    void AllenZuordnen(const QString& wert);
    void Leeren();
    void Zuruecksetzen();

private:
    void ZeigePaare();
    void UebernimmGrid();

    QStringList fKolvisWerte;
    QStringList fCSVWerte;
    QStringList m_ziele;
    QString m_csvSpalte;
    QString m_kolvisFeld;
    TCSVWertePaare fColMapping;
    // the targets' Cologne codes, computed once per dialog
    mutable QStringList m_zielCodes;
};

} // namespace orvik
