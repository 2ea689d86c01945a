#pragma once

#include "ui/exams/generalpplistedlg.h"

#include <QPointer>

namespace orvik {

// The list "nicht gesetzte Prüfungen" of the exam-plan editor.
class TPPNichtGesetztDlg : public TGeneralPPListeDlg {
    Q_OBJECT
public:
    explicit TPPNichtGesetztDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);
    ~TPPNichtGesetztDlg() override;
    static QPointer<TPPNichtGesetztDlg>& FormVar();

    void FillVerbundListe() override;

protected:
    void VerbundAbgelegt(TPPVerbund* verbund) override;
};

} // namespace orvik
