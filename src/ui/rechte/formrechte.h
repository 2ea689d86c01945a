#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace orvik {

class Dataset;
class DatasetModel;
class TFormRechteMini;
class TdmRecht;

// "Personen-, Rollen und Rechteverwaltung": users with their roles, direct
// rights and passwords; in rights-design mode also roles, rights and the
// catalogue of rights items. Every change is posted at once.
class TFormRechte : public QWidget {
    Q_OBJECT
public:
    explicit TFormRechte(TdmRecht& recht, QWidget* owner = nullptr);
    ~TFormRechte() override;

    // Opens the one window (menu item "Benutzerverwaltung1"); refuses with a
    // message and returns null for a user without the right.
    static TFormRechte* Oeffnen(TdmRecht& recht, QWidget* owner = nullptr);

    // The rules for a new password: the error text, empty when it passes.
    static QString PruefePasswort(const QString& passwort);

    void FilterRechteZuweisung(const QString& term);
    void SetOnRechteAktualisieren(std::function<void()> handler);
    TFormRechteMini* FormRechteMini() const { return m_mini; }
    // Stores the window in the window reference (one at a time).
    void setFormVar();

    QTabWidget* pcRechte;
    QWidget* tabBenutzer;
    QWidget* tabVorgaben;
    QTableView* viewBenutzer;
    QTableView* viewBenutzerRolle;
    QTableView* viewBenutzerRecht;
    QTableView* viewBenutzerAlleRechte;
    QLineEdit* edPasswort;
    QLineEdit* edPasswortwdh;
    QPushButton* btnPasswortSetzen;
    QTableView* viewRollen;
    QTableView* viewRolleRecht;
    QTableView* viewRechte;
    QTableView* viewRechtZuweisung;
    QLineEdit* edSuchen;
    QTreeWidget* cxDBTreeList1;
    QCheckBox* chkRechteDesign;
    QPushButton* btnAktualisieren;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* gridBox(const char* name, const QString& title, QTableView*& view, Dataset* ds, const QStringList& columns,
                     bool appendable, const QList<int>& readOnlyColumns, const QStringList& labels);
    void passwortChanged();
    void passwortSetzen();
    void rechteDesignClicked(bool on);
    void buildTree();

    TdmRecht& m_recht;
    QList<DatasetModel*> m_models;
    QSortFilterProxyModel* m_zuweisungFilter = nullptr;
    TFormRechteMini* m_mini = nullptr;
    std::function<void()> m_onAktualisieren;
};

// The open window, or null.
TFormRechte* FormRechte();

} // namespace orvik
