/*
 * Declares the window that lists the bundles of one exam group, picked by a key that both the
 * button and a drop can change.
 */
#pragma once

#include "ui/exams/generalpplistedlg.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace orvik {

class TExDBText;
class TDatensatzNavigator;
class TSearchEdit;

// The exams of one exam group; a bundle dropped here shows its group.
class TPPPgrListeDlg : public TGeneralPPListeDlg {
    Q_OBJECT
public:
    explicit TPPPgrListeDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);
    ~TPPPgrListeDlg() override;
    static QPointer<TPPPgrListeDlg>& FormVar();

    QString PGRKuerzel() const { return m_kuerzel; }
    // Changes key, title and labels only; UpdatePP has to follow to bring the list in line.
    void setPGRKuerzel(const QString& kuerzel);
    void FillVerbundListe() override;
    bool SavesPosition() override { return false; }
    void ZusammenstellenButtonClick();

    TSearchEdit* KuerzelEdit;
    QLabel* PrueferLabel;
    QLabel* ProtoLabel;
    QLabel* FPLLabel;
    QPushButton* ZusammenstellenButton;
    TDatensatzNavigator* DBNavigator1;

protected:
    void VerbundAbgelegt(TPPVerbund* verbund) override;

private:
    // Empty means no group is chosen.
    QString m_kuerzel;
};

} // namespace orvik
