#pragma once

#include "platform/ui/generaldlg.h"

#include <QPointer>

class QTableView;

namespace orvik {

class TDBFeldEdit;
class TDM;

// "Abitur-relevante Räume angeben": the exam rooms of the year group.
class TRaeumeDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TRaeumeDlg(TDM& dm, QWidget* parent = nullptr);
    ~TRaeumeDlg() override;
    static QPointer<TRaeumeDlg>& FormVar();

    QTableView* DBGrid1;
    TDBFeldEdit* KuerzelEdit;
    TDBFeldEdit* NameEdit;

    // pending edits are posted; an error is shown and the focus stays
    void FormDeactivate() override;

protected:

private:
    TDM& m_dm;
};

} // namespace orvik
