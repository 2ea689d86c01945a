#pragma once

#include "platform/ui/generaldlg.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace orvik {

class SqlDataset;
class TAbiDBGrid;

// "Vorlagen für Zeugnisbemerkungen": the stored text blocks that the pupil
// record card inserts into a pupil's certificate remarks.
class TZeugnBemerkDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TZeugnBemerkDlg(SqlDataset& vorlagen, QWidget* parent = nullptr);
    ~TZeugnBemerkDlg() override;

    static TZeugnBemerkDlg* Instance();
    void setFormVar(TFormBase* window) override;

    // Pending edits are posted when the window loses the focus.
    void FormDeactivate();
    static QString PlatzhalterText();

    TAbiDBGrid* grid;
    QWidget* DBNavigator1;
    QList<QToolButton*> NavigatorButtons;
    QLabel* Label1;
    QPushButton* HelpButton;

protected:
    void changeEvent(QEvent* event) override;

private:
    SqlDataset& m_vorlagen;
};

} // namespace orvik
