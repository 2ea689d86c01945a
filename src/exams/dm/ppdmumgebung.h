#pragma once

#include "domain/abitypes.h"

#include <QSqlDatabase>
#include <QString>

namespace orvik {

class TGlobalDM;
class TInfoDM;

// Where the exam-plan data module works: the year group's connection and
// time point and the paths of the two settings files of the plan type.
struct TPPDMUmgebung {
    QSqlDatabase db;
    ZeitPunkte zeitpunkt = zpJahrgAng;
    QString allgDatei;   // general settings file
    QString jahrgDatei;  // year-group settings file

    // The open year group of the program: its connection, the time point of
    // the info module and the files of the installation's data folder.
    static TPPDMUmgebung DesProgramms(TGlobalDM& global, TInfoDM& info, PPlanTypen typ);
};

} // namespace orvik
