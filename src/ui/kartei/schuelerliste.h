#pragma once

#include <QPointer>
#include <QTableView>

namespace orvik {

class Dataset;
class TSchuelerListeModell;

// The read-only pupil list beside "Allgemein 1": its current row is the
// pupil table's; a click on a column header sorts by that column, typing
// searches in the column last clicked.
class TSchuelerListeGitter : public QTableView {
    Q_OBJECT
public:
    TSchuelerListeGitter(Dataset* schueler, int jahrgang, QWidget* parent = nullptr);
    TSchuelerListeModell* modell() const { return m_modell; }
    // Detaches the list from its data source (the card closes).
    void trennen();
    void folgen();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<Dataset> m_ds;
    TSchuelerListeModell* m_modell = nullptr;
    int m_suchSpalte = 2;
    QString m_suche;
    bool m_folgt = false;
};

} // namespace orvik
