#pragma once

#include "ui/exams/generalpplistedlg.h"

#include <QPointer>

namespace orvik {

// The list "Mehrfachprüfungen" of the exam-plan editor.
class TPPMehrfachListeDlg : public TGeneralPPListeDlg {
    Q_OBJECT
public:
    explicit TPPMehrfachListeDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);
    ~TPPMehrfachListeDlg() override;
    static QPointer<TPPMehrfachListeDlg>& FormVar();

    void FillVerbundListe() override;

};

} // namespace orvik
