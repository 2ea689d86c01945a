#pragma once

#include "data/dm.h"
#include "platform/ui/fehlerbericht.h"

#include <QList>
#include <QStringList>

namespace orvik {

// One run of a pattern copy: the planner is off while it runs and on again
// afterwards, the pupils' data are read again, and failing rows go to
// `fehler` and to the error list `bericht`.
class TMusterLauf
{
public:
    TMusterLauf(TDM& dm, QList<QStringList>& fehler, const QString& bericht, const QStringList& spalten)
        : FDM(dm), FFehler(fehler), FWarAn(dm.KWAktiv())
    {
        if (FWarAn)
            FDM.DeaktiviereKW();
        FFehler.clear();
        if (TFehlerBericht* b = FehlerBericht())
            b->NewBericht(bericht, spalten);
    }
    TMusterLauf(const TMusterLauf&) = delete;
    TMusterLauf& operator=(const TMusterLauf&) = delete;

    void Fehler(const QStringList& zeile)
    {
        FFehler << zeile;
        if (TFehlerBericht* b = FehlerBericht())
            b->AddFehler(zeile);
    }
    // The planner on again and the pupils read again.
    void Abschliessen()
    {
        if (FWarAn && !FDM.KWAktiv())
            FDM.AktiviereKW();
        FDM.context().AktualisiereSchuelerData();
    }
    // The same after the copy failed, whose failure is the one to report.
    void NachFehler() noexcept
    {
        try {
            Abschliessen();
        } catch (...) {
            // the copy's own failure is the one to report
        }
    }

private:
    TDM& FDM;
    QList<QStringList>& FFehler;
    bool FWarAn;
};

} // namespace orvik
