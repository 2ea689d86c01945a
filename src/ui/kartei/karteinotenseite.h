#pragma once

#include "domain/abitypes.h"
#include "ui/kartei/karteiseite.h"

#include <functional>
#include <optional>

namespace orvik {

class Dataset;
class TAbiDBGrid;
class TDM;
class TKarteiNotenKontext;

// Base of the grade and Abitur pages: their kontext, the pupil row and the
// handling of user actions.
class TKarteiNotenSeite : public TKarteiSeite {
    Q_OBJECT
public:
    TKarteiNotenSeite(TKarteiNotenKontext& kontext, QWidget* parent);

    // A page shown again is brought up to the current pupil.
    void SeiteAktiviert() override { SchuelerGeaendert(nullptr); }

    TKarteiNotenKontext& kontext() const { return m_kontext; }
    TDM& dm() const;
    Dataset& schueler() const;
    // The pupil's regulation; empty when it has none (the card reports that).
    std::optional<GeltendeVOGO> schuelerVOGO() const;
    // The same, or the message of the missing or unknown regulation.
    GeltendeVOGO schuelerVOGOOderFehler() const;

    // Runs a user action; its failure is shown and the rows stay as they are.
    void aktion(const std::function<void()>& fn);
    // Posts d when it is being edited, with the direct check off meanwhile.
    void postOhneDirektpruefung(Dataset& d);
    // Puts the pupil row into editing; false without a pupil.
    bool schuelerBearbeiten();
    // Column of the named field in a grid, or -1.
    static int spalteVon(const TAbiDBGrid* grid, const QString& feld);

protected:
    // Ends an open cell editor of grid (the card is left).
    void zelleBeenden(TAbiDBGrid* grid);
    static bool ist(const Field* field, const char* name);
    // Whole row or the named field.
    static bool zeileOder(const Field* field, const char* name) { return !field || ist(field, name); }

private:
    TKarteiNotenKontext& m_kontext;
};

} // namespace orvik
