#pragma once

#include "data/generaldm.h"
#include "data/globaldm.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvik {

class SqlDataset;

// The archive of pupils who left a year group: copies a pupil with all his
// rows from the open year group into the archive database and back,
// deactivates and deletes archived pupils and keeps the archive's schema up
// to date. Every move runs in one unit of work: it happens entirely or not
// at all.
class TAblageDM : public TGeneralDM {
    Q_OBJECT
public:
    struct Hooks {
        // Yes/No question; no hook: No.
        std::function<bool(const QString&)> question;
        // Yes/No/Cancel question with No preselected; no hook: No.
        std::function<DlgAntwort(const QString&)> questionYesNoCancel;
        // Shows the collected error rows (title, columns, rows).
        std::function<void(const QString&, const QStringList&, const QList<QStringList>&)> showErrors;
        std::function<void(const QString&, int)> progress;
        std::function<void()> progressClose;
    };

    static constexpr int ZielVersion = 14;
    // The pupils' tables besides `schueler`, in copy order.
    static const QStringList& DetailTabellen();

    explicit TAblageDM(TGlobalDM& global, Hooks hooks = {}, NotificationComponent* owner = nullptr,
                       QObject* parent = nullptr);
    ~TAblageDM() override;

    SqlDataset& SchuelerTable() const { return *m_schueler; }
    bool DirectDelete = false;

    // The year group's pupil into the archive (all rows).
    void SchuelerToAblage(const QString& schuelerNr, bool silent = false);
    void AllSchuelerToAblage();
    // The archived pupil into the open year group. False when rows failed
    // (listed in Fehler(); nothing was written then).
    bool TransferSchuelerToDM(const QString& schuelerNr, bool silent = false);
    void TransferAllSchuelerToDM();
    // Toggles the deactivation.
    void DeleteSchueler(const QString& schuelerNr);
    // After the question: deactivates every archived pupil.
    void DeleteAllSchueler();
    // Deletes the archived pupil with all his rows (after the question
    // unless DirectDelete). True when deleted.
    bool LoescheSchueler(const QString& schuelerNr);

    bool istInAblage(const QString& schuelerNr);
    bool istDeaktiviert(const QString& schuelerNr);
    // The archive schema steps; each runs when the stored version equals its number.
    void CheckUpdate();
    int AblageVersion();

    const QList<QStringList>& Fehler() const { return m_fehler; }

    void OpenJahrgang() override;
    void CloseJahrgang() override;

private:
    QStringList gemeinsameSpalten(const QString& fromDb, const QString& toDb, const QString& table,
                                  const QStringList& ausser);
    void kopiereTabelle(QSqlDatabase db, const QString& fromDb, const QString& toDb, const QString& table,
                        const QString& schuelerNr, const QStringList& ausser);
    QString jahrgangDb() const;
    QString ablageDb() const;

    TGlobalDM& m_global;
    Hooks m_hooks;
    std::unique_ptr<SqlDataset> m_schueler;
    QList<QStringList> m_fehler;
};

// The module of the program (null before the main window makes it).
TAblageDM* AblageDM();
void SetAblageDM(TAblageDM* dm);

} // namespace orvik
