/*
 * Declares a modal dialog that keeps the aggregated counts in one TAbiData member and serves them
 * to two printouts and to a return file. The two GetValue methods answer a report's requests by
 * name, while the button handlers check the data, ask the user and then start the output. User
 * interaction goes through replaceable callbacks, which have to be set before the handlers that
 * use them run.
 */
#pragma once

#include "exchange/abirm/abidata.h"
#include "platform/ui/messagedlgdefaultbutton.h"

#include <QDate>
#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace orvik {

class MemoryTable;
class TAbiDBGrid;
class TAbiFRReport;
class TAbiFrxHelper;
class TAbiQuery;
class TDatensatzNavigator;
class TGlobalDM;
class TfrxUserDataSet;

// "Durchschnittsnoten": the course-group averages of the Abitur and the
// return to the state in four steps, with the overview and the preview of
// the return data.
class TDNotenReport : public QDialog {
    Q_OBJECT
public:
    TDNotenReport(TGlobalDM& dm, const QString& jahrgVerzeichnis, const QString& schulnummer, int schulart,
                  QWidget* owner = nullptr);
    ~TDNotenReport() override;

    // Aggregates and loads, then runs the modal loop.
    int exec() override;
    void GeneriereDaten();

    bool AlleDatenEingegeben();
    bool IsFieldRelevant(const QString& field) const;
    static QString ProzentText(int teil, int ganzes);
    // Raises "keine zugelassenen Schüler gefunden" when nobody is admitted.
    TAbiData& GetAbiData();
    bool ReportGetValue(const QString& name, QVariant& value);
    bool RueckmeldedatenReportGetValue(const QString& name, QVariant& value);
    QString GetSchulartText() const;

    void CopyCalcValuesBtnClick();
    void RueckmeldungBtnClick();
    void btnUploadRueckmeldungClick();
    void btnCheckClick();
    void DNOAnzeigenButtonClick();
    void RMDAnzeigenButtonClick();
    bool FormCloseQuery();

    // Seams of the window (tests replace them).
    std::function<TModalResult(const QString&, TMsgDlgType, QMessageBox::StandardButtons)> meldung;
    // Gets a suggested file name and returns the chosen path. An empty string means the user
    // cancelled, and nothing is written.
    std::function<QString(const QString& vorschlag)> speicherDatei;
    std::function<void(const QUrl&)> oeffneAdresse;
    // Has a default here, unlike the callbacks around it, which start empty; calling an empty
    // std::function throws std::bad_function_call.
    std::function<QDate()> heute = [] { return QDate::currentDate(); };
    std::function<void()> piep;
    std::function<void(const QString&, int)> hilfe;
    QString schemaVerzeichnis;   // empty: beside the program

    MemoryTable* GruppenTbl = nullptr;
    TAbiDBGrid* Grid = nullptr;
    QComboBox* FachAuswahl = nullptr;
    QComboBox* KursAuswahl = nullptr;
    TDatensatzNavigator* Navigator = nullptr;
    QLabel* HinweisLabel = nullptr;
    QPushButton* CopyCalcValuesBtn = nullptr;
    QPushButton* RueckmeldungBtn = nullptr;
    QPushButton* btnUploadRueckmeldung = nullptr;
    QPushButton* btnCheck = nullptr;
    QPushButton* DNOAnzeigenButton = nullptr;
    QPushButton* RMDAnzeigenButton = nullptr;
    QPushButton* SchliessenButton = nullptr;
    QPushButton* HilfeButton = nullptr;
    TAbiFRReport* Report = nullptr;
    TAbiFRReport* RueckmeldedatenReport = nullptr;
    TAbiFrxHelper* Front = nullptr;

public slots:
    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueGrid();
    void baueKnoepfe();
    void zeige(const QString& reportId);
    QString schema(const char* datei) const;
    TModalResult frage(const QString& text, TMsgDlgType typ, QMessageBox::StandardButtons knoepfe);
    // Returns false and leaves value untouched for a name it does not know, so callers can chain
    // the lookups with ||.
    bool zugelassenWert(const QString& name, QVariant& value);
    bool notenWert(const QString& name, QVariant& value);

    // Held by reference, so the data module must outlive the dialog.
    TGlobalDM& m_dm;
    QString m_verzeichnis;
    QString m_schulnummer;
    int m_schulart;
    // GetAbiData hands out a reference to this member, so values read through it follow later
    // changes.
    TAbiData m_daten;
    std::unique_ptr<TAbiQuery> m_faecher;
    // The return file handler opens this query just to see whether it yields rows, then closes it
    // again.
    std::unique_ptr<TAbiQuery> m_beste;
    TfrxUserDataSet* m_gebJG = nullptr;
    bool m_geschlossen = false;
};

} // namespace orvik
