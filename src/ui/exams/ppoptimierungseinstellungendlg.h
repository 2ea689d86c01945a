#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;

namespace orvik {

class TPPlan;

// "Optimierungseinstellungen": the twelve weights and the search depth of the plan.
class TPPOptimierungsEinstellungenDlg : public QDialog {
    Q_OBJECT
public:
    TPPOptimierungsEinstellungenDlg(TPPlan& plan, QWidget* parent = nullptr);
    void accept() override;
    // The defaults into the edits, not stored.
    void StandardEinstellungen();
    QLineEdit* Edit(const QString& name) const;

    bool showfirsttime = true;

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Wert {
        QString name;
        qint32* feld;  // null: BackTrackTiefe
        qint32 standard;
        QLineEdit* edit;
    };
    void zeigeWerte();
    TPPlan& m_plan;
    QList<Wert> m_werte;  // in the order of the plan's fields
};

} // namespace orvik
