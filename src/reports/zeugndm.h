#pragma once

#include "data/generaldm.h"
#include "data/tmptable.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace orvik {

class TAbiQuery;
class TFehlerSammler;
class TFortschritt;
class TfrxDBDataset;

// The certificate data of one print run: one row per pupil in `TB` with the
// pupil's languages and every counting subject by task field, the four
// semester results of each subject as short texts.
class TZeugnDM : public TGeneralDM {
    Q_OBJECT
public:
    // `inFilter` answers whether a pupil number passes the active pupil
    // filter (none: every pupil passes).
    TZeugnDM(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, QObject* parent = nullptr);
    ~TZeugnDM() override;

    // Line groups of TB: task field letter, number of lines.
    static constexpr int GruppenAnzahl = 4;
    static constexpr int ZeilenJeGruppe[GruppenAnzahl] = {7, 6, 6, 3};

    // Builds TB for the pupils of the filter, or for the one pupil `filter`
    // names; leaves TB open on its first row. Problems of one pupil go to
    // `fehler` under "Zeugnis-Vorbeitung"; a pupil without a known
    // regulation stops the run.
    void BuildTable(const QString& filter, bool fuerAbiZeugnis, TFortschritt* progress, TFehlerSammler& fehler);

    // Looks subjects, valences, exam rows and languages up by a locate per
    // row instead of maps built once (the slower reference).
    bool FLocateReferenz = false;

    TTmpTable& TB() { return *m_tb; }
    TTmpTable& VorbTable() { return *m_vorb; }
    QString SchuelerFilter() const { return m_filter; }
    bool FuerAbiZeugnis() const { return m_fuerAbi; }

private:
    struct Caches;
    void FillVorbTable(Caches& c);
    void CreateTBFields();
    void FillTB(Caches& c, TFehlerSammler& fehler);
    void FillPupil(Caches& c, int first, int last);

    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    QString m_filter;
    bool m_fuerAbi = true;
    TFortschritt* m_progress = nullptr;
    TAbiQuery* m_sld = nullptr;
    TTmpTable* m_vorb = nullptr;
    TTmpTable* m_tb = nullptr;
};

// The module of the running print (nullptr between runs).
TZeugnDM* ZeugnDM();
void SetZeugnDM(TZeugnDM* dm);

} // namespace orvik
