/*
 * Holds the state behind a dialog that gives each distinct CSV value a target. The grid targets in
 * m_ziele run parallel to fCSVWerte, while fColMapping holds the pairs that the caller fetches. A
 * drop changes the grid first and is then copied into the pairs; the automatic assignments change
 * the pairs first and then show them in the grid. Init has to come before SetColMapping, since it
 * sizes the grid.
 */
#include "exchange/csvimport/csvwertzuordnung.h"

#include "exchange/csvimport/koelnerphonetik.h"

namespace orvik {

void TCSVWertZuordnung::Init(const QStringList& kolvisWerte, const QStringList& csvWerte, const QString& csvSpalte,
                             const QString& kolvisFeld)
{
    fKolvisWerte = kolvisWerte;
    fCSVWerte = csvWerte;
    m_csvSpalte = csvSpalte;
    m_kolvisFeld = kolvisFeld;
    // The codes belong to the old targets; AutoZuordnungAehnlich only compares sizes and would not
    // notice an exchanged list of equal length.
    m_zielCodes.clear();
    m_ziele = QStringList(csvWerte.size(), QString());
}

QStringList TCSVWertZuordnung::AufzaehlungsWerte(const KolvisEnumInfo& typ, int hoechstes)
{
    QStringList werte;
    // The limit is inclusive: 3 takes the indices 0 to 3, or fewer if the type has fewer names.
    for (int i = 0; i <= hoechstes && i < typ.names.size(); ++i)
        werte << typ.names[i];
    werte.removeAll(QStringLiteral("empfIGS"));
    werte.removeAll(QStringLiteral("gUnbestimmt"));
    return werte;
}

void TCSVWertZuordnung::Init(const KolvisEnumInfo& typ, int hoechstes, const QString& csvSpalte,
                             const QString& kolvisFeld, const QStringList& csvWerte)
{
    Init(AufzaehlungsWerte(typ, hoechstes), csvWerte, csvSpalte, kolvisFeld);
}

void TCSVWertZuordnung::SetColMapping(const TCSVWertePaare& paare)
{
    fColMapping = paare;
    ZeigePaare();
}

// Pairs whose value does not occur in this column stay in fColMapping without a row. Rows without
// a pair keep what they show.
void TCSVWertZuordnung::ZeigePaare()
{
    for (const TCSVWertePaare::Paar& p : fColMapping.Paare()) {
        const qsizetype zeile = fCSVWerte.indexOf(p.first);
        if (zeile >= 0)
            m_ziele[zeile] = p.second;
    }
}

void TCSVWertZuordnung::UebernimmGrid()
{
    for (qsizetype i = 0; i < fCSVWerte.size(); ++i)
        if (!m_ziele[i].isEmpty())
            fColMapping.Setze(fCSVWerte[i], m_ziele[i]);
}

bool TCSVWertZuordnung::KannAblegen(int zeile) const
{
    return zeile >= 0 && zeile < m_ziele.size() && m_ziele[zeile].isEmpty();
}

bool TCSVWertZuordnung::AblegenAusListe(int zeile, const QString& wert)
{
    if (!KannAblegen(zeile) || wert.isEmpty())
        return false;
    m_ziele[zeile] = wert;
    UebernimmGrid();
    return true;
}

bool TCSVWertZuordnung::AblegenAusGrid(int von, int nach, bool kopie)
{
    // The source must be filled and the target empty, which also refuses a drop of a row onto
    // itself.
    if (von < 0 || von >= m_ziele.size() || m_ziele[von].isEmpty() || !KannAblegen(nach))
        return false;
    m_ziele[nach] = m_ziele[von];
    if (!kopie)
        m_ziele[von].clear();
    UebernimmGrid();
    return true;
}

void TCSVWertZuordnung::Entfernen(int zeile)
{
    if (zeile >= 0 && zeile < m_ziele.size())
        m_ziele[zeile].clear();
}

// The first target that matches apart from case wins and replaces an existing pair.
void TCSVWertZuordnung::AutoZuordnung()
{
    for (const QString& csv : fCSVWerte)
        for (const QString& ziel : fKolvisWerte)
            if (csv.compare(ziel, Qt::CaseInsensitive) == 0) {
                fColMapping.Setze(csv, ziel);
                break;
            }
    ZeigePaare();
}

void TCSVWertZuordnung::AutoZuordnungAehnlich()
{
    if (m_zielCodes.size() != fKolvisWerte.size()) {
        m_zielCodes.clear();
        for (const QString& ziel : fKolvisWerte)
            m_zielCodes << KoelnerPhonetik(ziel);
    }
    for (const QString& csv : fCSVWerte) {
        // If several targets share a code, the first in the list is taken.
        const qsizetype i = m_zielCodes.indexOf(KoelnerPhonetik(csv));
        if (i >= 0)
            fColMapping.Setze(csv, fKolvisWerte[i]);
    }
    ZeigePaare();
}

void TCSVWertZuordnung::AllenZuordnen(const QString& wert)
{
    if (wert.isEmpty())
        return;
    for (const QString& csv : fCSVWerte)
        fColMapping.Setze(csv, wert);
    ZeigePaare();
}

void TCSVWertZuordnung::Leeren()
{
    m_ziele = QStringList(fCSVWerte.size(), QString());
    fColMapping.clear();
}

// Shows the pairs afresh, so a target emptied by Entfernen returns; after Leeren there are no
// pairs left to show.
void TCSVWertZuordnung::Zuruecksetzen()
{
    m_ziele = QStringList(fCSVWerte.size(), QString());
    ZeigePaare();
}

} // namespace orvik
