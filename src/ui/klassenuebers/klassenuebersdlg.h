#pragma once

#include "platform/ui/generaldlg.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace orvik {

// "Notenübersicht einer Klasse": the grades of one class of the
// introductory phase for one half-year, pupils against subjects. Follows the
// class of the current pupil of the year group; one instance, non-modal.
class TKlassenUebersDlg : public TGeneralDlg {
    Q_OBJECT
public:
    ~TKlassenUebersDlg() override;

    // Creates the window for half-year ahj (1 or 2); it becomes the one
    // instance. The caller shows it.
    static TKlassenUebersDlg* CreateFuerHalbjahr(QWidget* owner, int ahj);
    // The open window, or null.
    static TKlassenUebersDlg* Instanz();

    int hj() const { return m_hj; }
    QString aktKlasse() const { return m_aktKlasse; }

    QLabel* KlasseLabel = nullptr;
    QLabel* HJLabel = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* DruckenButton = nullptr;
    QPushButton* SchriftPlusButton = nullptr;
    QPushButton* SchriftMinusButton = nullptr;
    QPushButton* SchriftResetButton = nullptr;
    QPushButton* AktualisierenButton = nullptr;

protected:
    explicit TKlassenUebersDlg(int ahj, QWidget* parent = nullptr);

private:
    int m_hj = 1;
    QString m_aktKlasse;
};

} // namespace orvik
