#pragma once

#include "exchange/markelo/markelocontext.h"

#include <functional>

class QProgressBar;
class QWidget;

namespace orvik {

class TDM;

// The grade-file exchange on the program's data modules: the open year
// group of TGlobalDM, its settings and log in TInfoDM, TDM's grade tables.
class MarkeloDlgContext : public MarkeloContext {
public:
    using Question = std::function<DlgAntwort(QWidget* parent, const QString& text)>;
    // The overwrite question's presenter; tests replace it.
    static Question& question();

    MarkeloDlgContext(TGlobalDM& global, TInfoDM& info, TDM& dm, QProgressBar* bar, QWidget* parent);

    QSqlDatabase connectionJahrgangDB() override;
    QString jahrgangDBName() override;
    QString getJahrgInfoString(const QString& key) override;
    void setJahrgInfoString(const QString& key, const QString& value) override;
    void logActivity(TLogTyp typ, TLogAktion aktion, const QString& wert, const QString& text) override;
    DlgAntwort askOverwrite(const QString& text) override;
    void progress(int percent) override;
    QString telvarProgramFile() override;
    void refreshGradeTables() override;

private:
    TGlobalDM& m_global;
    TInfoDM& m_info;
    TDM& m_dm;
    QProgressBar* m_bar;
    QWidget* m_parent;
};

} // namespace orvik
