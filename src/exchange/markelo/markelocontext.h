#pragma once

#include "data/globaldm.h"
#include "data/infodm.h"

#include <QSqlDatabase>
#include <QString>

namespace orvik {

// What the grade-file export and import need of the program: the open year
// group, its settings and log, the questions and the progress. The dialog
// answers with the data modules; tests answer with recordings.
class MarkeloContext {
public:
    virtual ~MarkeloContext() = default;

    virtual QSqlDatabase connectionJahrgangDB() = 0;
    // The MySQL name of the open year group (the year-group folder's name).
    virtual QString jahrgangDBName() = 0;
    virtual QString getJahrgInfoString(const QString& key) = 0;
    virtual void setJahrgInfoString(const QString& key, const QString& value) = 0;
    virtual void logActivity(TLogTyp typ, TLogAktion aktion, const QString& wert, const QString& text) = 0;
    // "Es ist bereits eine Notendatei ... vorhanden. ..." with Yes, No, Cancel, Yes to all.
    virtual DlgAntwort askOverwrite(const QString& question) = 0;
    // 0 to 100; lets pending window messages run.
    virtual void progress(int percent) = 0;
    // The program file of Telvar beside Orvik's own program file.
    virtual QString telvarProgramFile() = 0;
    // After each imported file, so that open windows show the new grades.
    virtual void refreshGradeTables() = 0;
};

} // namespace orvik
