#pragma once

#include "data/tmptable.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvik {

class SqlDataset;
class TAbiFrxHelper;
class TFehlerSammler;
class TFortschritt;
class TZeugnDM;

// One print run of the Abitur certificates: the certificate table of the
// data module, the pupils' master data and exam results beside it, and one
// print per group of regulation versions through the report front.
class TAbiZeugnRep : public QObject {
    Q_OBJECT
public:
    TAbiZeugnRep(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter, QObject* parent = nullptr);
    ~TAbiZeugnRep() override;

    // Asks before a group prints (text -> Yes); none: every group prints.
    std::function<bool(const QString&)> Frage;

    // Direct print or preview, "A4", "A3" or "A2", an optional progress and
    // the one pupil to print (empty: every pupil of the filter).
    void DruckeReport(bool direkt, const QString& format, TFortschritt* progress, const QString& filter,
                      TFehlerSammler& fehler);

    // The template values "ZeugnOrt", "PKVorsitzBez1".."3", "SchulleiterBez1".."3"
    // (names in any case); false for any other name.
    bool Report2002GetValue(const QString& name, QVariant& value) const;

    // The identifiers printed by the last run, in order.
    QStringList Gedruckt;

    SqlDataset& SchuelerTable() { return *m_schueler; }
    TTmpTable& ErgTable() { return *m_erg; }
    SqlDataset& FaecherTable() { return *m_faecher; }
    SqlDataset& PKurseTable() { return *m_pkurse; }
    TZeugnDM* ZeugnDM() const { return m_zeugnDM.get(); }

    // Looks exam rows and subjects up by a locate per row instead of maps
    // built once (the slower reference).
    bool FLocateReferenz = false;

    // Builds ErgTable for the rows of `tb` (SchuelerTable open).
    void BuildErgTable(Dataset& tb);
    // Positions SchuelerTable and ErgTable on the pupil (false: not found).
    bool Positioniere(const QString& schuelerNr);
    // Lists in the error list the fields of the certificate that would print
    // empty: the school's (name, place, head's name) once, a pupil's (place
    // of birth, certificate date) per pupil of tb.
    void LeereFelderMelden(Dataset& tb, TFehlerSammler& fehler);

private:
    void SchuelerTableCalcFields(Dataset& d);

    QSqlDatabase m_db;
    std::function<bool(const QString&)> m_inFilter;
    SqlDataset* m_schueler = nullptr;
    SqlDataset* m_faecher = nullptr;
    SqlDataset* m_pkurse = nullptr;
    TTmpTable* m_erg = nullptr;
    TAbiFrxHelper* m_front = nullptr;
    std::unique_ptr<TZeugnDM> m_zeugnDM;
    QHash<QString, QVariant> m_werte;
    QHash<QString, int> m_schuelerZeile, m_ergZeile;
};

} // namespace orvik
