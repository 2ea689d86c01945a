#pragma once

#include "data/generaldm.h"
#include "domain/abitypes.h"
#include "exams/dm/ppdmumgebung.h"
#include "exams/ppgrunddaten.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/fehlersammler.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace orvik {

class TPPlan;

// What the exam-plan data module asks of the window layer; without a hook nothing is
// shown, questions are answered with No and leaving with errors is refused.
struct TPPDMHooks {
    // a box with the warning icon and only OK
    std::function<void(const QString&)> warnung;
    // a box with the information icon and an empty title
    std::function<void(const QString&)> information;
    // a top-most Yes/No question with a title; true for Yes
    std::function<bool(const QString& titel, const QString& text)> frage;
    // Yes, No, Cancel with the second button default; true only for Yes
    std::function<bool(const QString&)> jaNeinAbbrechen;
    // the hourglass cursor on / off
    std::function<void(bool)> sanduhr;
    // the error list window; null: the module's own collector
    TFehlerSammler* fehlerliste = nullptr;
};

// The data module of the exam planner: builds the plan of one plan type from
// the year group's tables and the settings files on 2026, writes it back on
// 2024 and frees it on 2025.
class TPPDM : public TGeneralDM, public TPPGrunddaten {
    Q_OBJECT
public:
    using Hooks = TPPDMHooks;

    TPPDM(TPPDMUmgebung umgebung, PPlanTypen typ, Hooks hooks = {}, NotificationComponent* owner = nullptr,
          QObject* parent = nullptr);
    ~TPPDM() override;

    // ---- hooks of the notifications
    void OpenJahrgang() override;
    void QueryCloseJahrgang() override;
    void CloseJahrgang() override;

    // Frees the plan; a following 2024 writes nothing.
    void VerwirfPlan();

    TPPlan* aktplan() const { return m_plan.get(); }
    PPlanTypen planTyp() const override { return m_typ; }
    ZeitPunkte aktZeitpunkt() const { return m_umgebung.zeitpunkt; }
    QChar CodeZeichen() const { return CodeZeichen(m_typ); }
    static QChar CodeZeichen(PPlanTypen typ) { return typ == ptP4 ? QLatin1Char('4') : QLatin1Char('Z'); }
    TFehlerSammler& Fehlerliste() { return *m_fehler; }
    const TPPDMUmgebung& Umgebung() const { return m_umgebung; }

    // The tables while open.
    SqlDataset SchuelerTable;
    SqlDataset LehrerTable;
    SqlDataset PKurseTable;
    SqlDataset MFPTable;
    SqlDataset PGRTable;
    SqlDataset TZRTable;
    SqlDataset RaeumeTable;

    // ---- what the plan reads
    ZeitPunkte Zeitpunkt() const override { return m_umgebung.zeitpunkt; }
    void ZeigeWarnung(const QString& text) override;
    QList<QVariantMap> Lehrer() const override;
    QList<QVariantMap> Schueler() const override;
    QList<QVariantMap> PKurse(const QString& schuelernr) const override;
    std::optional<QVariantMap> PGR(const QString& kuerzel) const override;
    QList<QVariantMap> MFP() const override;

private:
    QList<SqlDataset*> tabellen();
    void VersuchAltenPlanLesen();
    void LeseEditierDaten();
    void LeseSlotTabelle();
    void BieteDateiAn(const QString& datei, const QString& frage, bool allgemein);
    void SchreibeEditierDaten();
    void sanduhr(bool an) const;

    TPPDMUmgebung m_umgebung;
    PPlanTypen m_typ;
    Hooks m_hooks;
    TFehlerSammler m_eigeneFehler;
    TFehlerSammler* m_fehler;
    std::unique_ptr<TPPlan> m_plan;
    // rows read at open
    QList<QVariantMap> m_lehrer, m_schueler, m_mfp;
    QHash<QString, QList<QVariantMap>> m_pkurse;
    QHash<QString, QVariantMap> m_pgr;
};

// The module while one exists (set by its creator, cleared when it goes).
extern TPPDM* PPDM;

} // namespace orvik
