#pragma once

#include "ui/kursplaner/kwgeneraloptstatdlg.h"

class QLabel;

namespace orvik {

// The run window of the neighbourhood search: the last change tried and the
// best state so far.
class TKWHillOptStatDlg : public TKWGeneralOptStatDlg {
    Q_OBJECT
public:
    // The last change tried, asked in the worker's thread at its polls.
    using TInfo = std::function<QString()>;

    explicit TKWHillOptStatDlg(QWidget* owner = nullptr);
    void Init(TWorker worker, TInfo ninfoProc);

    QLabel* lastOperation = nullptr;
    // "beste Lösung:" with the time it was found and the time run so far.
    QLabel* BesteLoesung = nullptr;
    QLabel* UnzufrSchueler = nullptr;
    QLabel* Wertung = nullptr;

protected:
    void Aktualisieren() override;
    void Erfassen() override;

private:
    TInfo infoProc;
    QString m_operation;
};

} // namespace orvik
