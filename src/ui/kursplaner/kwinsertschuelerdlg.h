#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace orvik {

class TAbiDBGrid;
class TDM;
class TKWKurs;
class TKWKursWahl;
class TSearchEdit;

// Wizard that puts one pupil into a course: on an existing choice the
// course fits, or on a new choice made for the course.
class TKWInsertSchuelerDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKWInsertSchuelerDlg(TDM& dm, QWidget* parent = nullptr);

    void PrepareForKurs(TKWKurs* kurs);
    int ShowForKurs(TKWKurs* kurs);

    void WeiterClick();
    void ZurueckClick();
    // OK; throws "Es wurde keine Kurswahl ausgewählt" without a choice.
    void OKClick();

    // The type of a new choice for the course under the regulation.
    static int NeuerTyp(const TKWKurs& kurs, int vogo);

    QTabWidget* Seiten = nullptr;
    TAbiDBGrid* SchuelerGrid = nullptr;
    TSearchEdit* NrSuche = nullptr;
    TSearchEdit* NameSuche = nullptr;
    QLabel* SchuelerLabel = nullptr;
    QTableWidget* WahlGrid = nullptr;
    QCheckBox* NeueWahl = nullptr;
    QPushButton* WeiterButton = nullptr;
    QPushButton* ZurueckButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Replaces the error boxes (tests); empty restores them.
    using Meldung = std::function<void(const QString&)>;
    static void setMeldung(Meldung m);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void neueKurswahl();
    void meldung(const QString& text);

    TDM& m_dm;
    TKWKurs* m_kurs = nullptr;
};

} // namespace orvik
