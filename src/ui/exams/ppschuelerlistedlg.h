/*
 * Declares the window that lists the bundles of one pupil, filtered by a stored pupil number.
 */
#pragma once

#include "ui/exams/generalpplistedlg.h"

#include <QPointer>

class QPushButton;

namespace orvik {

class TExDBText;
class TSearchEdit;

// The exams of one pupil; a bundle dropped here chooses its pupil.
class TPPSchuelerListeDlg : public TGeneralPPListeDlg {
    Q_OBJECT
public:
    explicit TPPSchuelerListeDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);
    ~TPPSchuelerListeDlg() override;
    static QPointer<TPPSchuelerListeDlg>& FormVar();

    QString schuelernr() const { return m_schuelernr; }
    // Changes number and title; UpdatePP has to follow to bring the list in line.
    void setSchuelernr(const QString& nr);
    void FillVerbundListe() override;
    bool SavesPosition() override { return false; }
    void ZusammenstellenButtonClick();

    TSearchEdit* NachnameEdit;
    TSearchEdit* SchuelerNrEdit;
    TExDBText* DBText1;
    QPushButton* ZusammenstellenButton;

protected:
    void VerbundAbgelegt(TPPVerbund* verbund) override;

private:
    // Empty while no pupil is chosen; FillVerbundListe then stops after the base class part.
    QString m_schuelernr;
};

} // namespace orvik
