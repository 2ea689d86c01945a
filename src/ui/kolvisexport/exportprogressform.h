#pragma once

// The progress window of a pupil export: a status line, "Bitte warten ..."
// and a bar. The user cannot close it; while it exists every other window
// of the program is disabled.

#include "exchange/kolvisexport/exportoberflaeche.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;

namespace orvik {

class TExportProgressForm : public QDialog, public IExportFortschritt {
    Q_OBJECT
public:
    TExportProgressForm(QWidget* owner, bool bExport);

    int Count() const { return FCount; }
    int Max() const { return FMax; }
    QString Msg() const { return FMsg; }
    QString ActionStr() const { return FActionStr; }
    TImportExportArt ImportExportArt() const { return FImportExportArt; }
    void SetImportExportArt(TImportExportArt art) override;

    void SetMax(int Value) override;
    void Progress(int Value, const QString& Msg) override;
    void Progress2(int Value, const QString& Msg, const QString& Msg2) override;
    void Zeigen() override;

    // The status line's text for these values.
    static QString StatusText(const QString& actionStr, int count, int max, const QString& msg);

    QLabel* lblStatus;
    QLabel* lblBitteWarten;
    QProgressBar* ProgressBar;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setExport(bool bExport);
    void zeigeBalken(bool sichtbar);
    void aktualisiere();

    int FCount = 0;
    int FMax = 0;
    QString FMsg;
    QString FActionStr;
    TImportExportArt FImportExportArt = ieaExportProgress;
    bool FExport;
    QPointer<QWidget> FOwner;   // centred on its window
};

// Registers the windows of an export with the mapper: the progress window
// over the parent's window, the lock of the other windows, the pointer and
// the error box.
void InstalliereExportFenster(std::function<QWidget*()> parent);

} // namespace orvik
