#pragma once

#include "check/checkdmcontext.h"

namespace orvik {

class TGlobalDM;
class TInfoDM;

// The program's side of the check data module: the global and info data
// modules and the application's notification broadcast.
class TCheckDMGlobalContext : public TCheckDMContext {
public:
    TCheckDMGlobalContext(TGlobalDM& global, TInfoDM& info) : m_global(global), m_info(info) {}

    QSqlDatabase connectionJahrgangDB() override;
    int GetSchulart() override;
    int GetBelBeruecksichtigung() override;
    bool GetSpaete13Kurse() override;
    bool AbiDatenLoeschen() override;
    bool istJahrgang2019Ab2018() override;
    int Zeitpunkt() override;
    void SetZeitpunkt(int zp) override;
    void ExklusivZugriff() override;
    void KeinExklusivZugriff() override;
    bool IsSchuelerInFilter(const QString& schuelerNr) override;
    void SendeZeitpunktChanged() override;
    void SendeCheckStaendeChanged() override;
    void AktualisiereSchuelerData() override;
    void initJahrgangsInfoTable() override;
    void processEvents() override;

private:
    TGlobalDM& m_global;
    TInfoDM& m_info;
};

} // namespace orvik
