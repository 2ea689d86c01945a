#pragma once

#include "ui/exams/generalpplistedlg.h"

#include <QPointer>

class QPushButton;

namespace orvik {

class TDatensatzNavigator;
class TSearchEdit;

// The exams of one teacher as examiner, recorder or chair; a bundle dropped
// here shows its examiner.
class TPPLehrerListeDlg : public TGeneralPPListeDlg {
    Q_OBJECT
public:
    explicit TPPLehrerListeDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);
    ~TPPLehrerListeDlg() override;
    static QPointer<TPPLehrerListeDlg>& FormVar();

    QString Kuerzel() const { return m_kuerzel; }
    void setKuerzel(const QString& kuerzel);
    void FillVerbundListe() override;
    bool SavesPosition() override { return false; }
    void ZusammenstellenButtonClick();

    TSearchEdit* NachnameEdit;
    TSearchEdit* KuerzelEdit;
    QPushButton* ZusammenstellenButton;
    TDatensatzNavigator* DBNavigator1;

protected:
    void VerbundAbgelegt(TPPVerbund* verbund) override;

private:
    QString m_kuerzel;
};

} // namespace orvik
