#pragma once

#include "data/generaldm.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace orvik {

class SqlDataset;
class TDM;

// The tables the Fachhochschulreife reads and writes: the pupils, their
// course rows of the year group (with category, field and exam-subject role
// looked up) and the archive copies of those rows.
class TFHRDM : public TGeneralDM {
    Q_OBJECT
public:
    // `ablageDB` answers the archive connection (a closed one: no archive).
    TFHRDM(TDM& dm, std::function<QSqlDatabase()> ablageDB, NotificationComponent* owner = nullptr,
           QObject* parent = nullptr);
    ~TFHRDM() override;

    TDM& JahrgangDM() const { return FDM; }
    SqlDataset& SchuelerTable() const { return *FSchueler; }
    SqlDataset& SLDTable() const { return *FSLD; }
    SqlDataset& SLDAblageTable() const { return *FSLDAblage; }
    SqlDataset& FaecherTable() const { return *FFaecher; }
    SqlDataset& PKurseTable() const { return *FPKurse; }

    QSqlDatabase JahrgangDB() const;
    QSqlDatabase AblageDB() const;
    // Whether the archive's course rows can be read.
    bool HatAblage() const;

    void OpenJahrgang() override;
    void CloseJahrgang() override;
    void SchuelerDataChanged() override;
    void RefreshAllTables();

private:
    TDM& FDM;
    std::function<QSqlDatabase()> FAblageDB;
    std::unique_ptr<SqlDataset> FSchueler;
    std::unique_ptr<SqlDataset> FFaecher;
    std::unique_ptr<SqlDataset> FPKurse;
    std::unique_ptr<SqlDataset> FSLD;
    std::unique_ptr<SqlDataset> FSLDAblage;
};

// The module of the program (null before the program start makes it).
TFHRDM* FHRDM();
void SetFHRDM(TFHRDM* dm);

} // namespace orvik
