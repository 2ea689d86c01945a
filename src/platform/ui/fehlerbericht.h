#pragma once

#include "platform/log/logger.h"
#include "platform/ui/generaldlg.h"

#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace orvik {

// The one error list: operations over many records collect one row per
// problem (NewBericht, AddFehler) and show it at the end when anything was
// collected (AktiviereBeiFehler). Closing only hides it; it is never docked
// and stays open when the year group changes.
class TFehlerBericht : public TGeneralDlg {
    Q_OBJECT
public:
    // Rows the grid holds, the heading row included.
    static constexpr int MaxRows = 300;

    explicit TFehlerBericht(QWidget* parent = nullptr);
    ~TFehlerBericht() override;

    void NewBericht(const QString& operation, const QStringList& ueberschriften);
    void AddFehler(const QStringList& beschr);
    void AktiviereBeiFehler(bool AModal);

    void setFormVar(TFormBase* window) override;
    void QueryCloseJahrgang() override {}
    void CloseJahrgang() override {}
    bool SavesPosition() override { return false; }

    bool Fehlergemacht() const { return fehlergemacht; }

    // Printing the list lives above this layer: the program installs it at
    // start ("&Drucken" is enabled while one is installed).
    using PrintHook = std::function<void(TFehlerBericht&)>;
    static void SetPrintHook(PrintHook hook);
    void PrintButtonClick();
    QString Operation() const { return FOperation; }

    QLabel* Label1;
    QLabel* ProblemLabel;
    QLabel* LastCheckLabel;
    QTableWidget* Grid;
    QPushButton* PrintButton;
    QPushButton* BitBtn1;

signals:
    // the window was closed (hidden)
    void closed();

protected:
    void FormClose() override;

private:
    void fitColumns();

    QString FOperation;
    bool fehlergemacht = false;
    TLogger log;
};

// The error list's global reference (null before it is created).
TFehlerBericht* FehlerBericht();

} // namespace orvik
