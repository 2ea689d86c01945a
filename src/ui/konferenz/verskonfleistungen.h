#pragma once

#include "domain/abitypes.h"
#include "ui/konferenz/klassenkonfeinstellungen.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace orvik {

class TDM;
class TFremdsprache;
class TVersFach;
class TVersUeberpSchueler;

// The promotion conference's view of the current pupil: the rows of the
// grid "Fach", "EPh.1", "EPh.2", "Lehrkraft", "Info" and the pupil's
// promotion object with its marks and languages. A row is reported to the
// caller as soon as it is made, so that a failure keeps what was filled.
class TVersKonfLeistungen {
public:
    using TZeile = std::function<void(const QStringList& zellen)>;

    TVersKonfLeistungen(TDM& dm, const TKlassenKonfEinstellungen& einstellungen);
    ~TVersKonfLeistungen();
    TVersKonfLeistungen(const TVersKonfLeistungen&) = delete;
    TVersKonfLeistungen& operator=(const TVersKonfLeistungen&) = delete;

    // Creates the promotion object of the pupil's regulation.
    void Erzeugen();
    // The rows of the grid in sort-key order, the marks into the object.
    void Zeilen(const TZeile& zeile);
    // The pupil's languages into the object.
    void SprachenLaden();
    // Subjects taught only in the first half-year ("" when none).
    QString EpochalKommentar() const;

    TVersUeberpSchueler* vus() const { return m_vus.get(); }
    GeltendeVOGO geltVOGO = VOGO2016;
    // The promotion mark shown in a cell (row, column), if any.
    const TVersFach* Marke(int row, int column) const { return m_marken.value({row, column}); }

private:
    void marke(int row, FachKategorien kat, bool epo, const QString& fach, const QVariant& punkte, const QString& kurs,
               int sem);
    QVariant fach(const QString& kuerzel, const QString& spalte) const;
    bool istSport(const QString& kuerzel) const;

    TDM& m_dm;
    TKlassenKonfEinstellungen m_einstellungen;
    std::unique_ptr<TVersUeberpSchueler> m_vus;
    std::array<std::unique_ptr<TFremdsprache>, 4> m_sprachen;
    QMap<QPair<int, int>, const TVersFach*> m_marken;
};

} // namespace orvik
