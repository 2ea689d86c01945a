#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

// What the check data module needs of the rest of the program: the open
// year group's connection and settings, the exclusive lock, the pupil
// filter and the notifications. The program forwards to its global and info
// data modules (TCheckDMGlobalContext); tests give their own.
class TCheckDMContext {
public:
    virtual ~TCheckDMContext() = default;

    virtual QSqlDatabase connectionJahrgangDB() = 0;
    // SchulArten value of the base data.
    virtual int GetSchulart() = 0;
    // BelBeruecksichtigungen value of the year group (missing: belAusElf).
    virtual int GetBelBeruecksichtigung() = 0;
    virtual bool GetSpaete13Kurse() = 0;
    // general setting "AbiDatenLoeschen" (default on)
    virtual bool AbiDatenLoeschen() = 0;
    virtual bool istJahrgang2019Ab2018() = 0;

    // current time point of the year group (a ZeitPunkte value)
    virtual int Zeitpunkt() = 0;
    virtual void SetZeitpunkt(int zp) = 0;
    virtual void ExklusivZugriff() = 0;
    virtual void KeinExklusivZugriff() = 0;

    virtual bool IsSchuelerInFilter(const QString& schuelerNr) = 0;

    // 2034 to every component, last to first
    virtual void SendeZeitpunktChanged() = 0;
    // 2036 to every component, first to last
    virtual void SendeCheckStaendeChanged() = 0;
    // TGlobalDM.AktualisiereSchuelerData (2035)
    virtual void AktualisiereSchuelerData() = 0;
    virtual void initJahrgangsInfoTable() = 0;
    // lets pending window messages run
    virtual void processEvents() {}
};

} // namespace orvik
