#pragma once

#include "ui/exams/generalpplistedlg.h"

#include <QPointer>

namespace orvik {

// The list "alle Prüfungen" of the exam-plan editor.
class TPPAlleListeDlg : public TGeneralPPListeDlg {
    Q_OBJECT
public:
    explicit TPPAlleListeDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);
    ~TPPAlleListeDlg() override;
    static QPointer<TPPAlleListeDlg>& FormVar();

    void FillVerbundListe() override;

};

} // namespace orvik
