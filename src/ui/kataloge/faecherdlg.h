#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace orvik {

class Dataset;
class Field;
class TDatenNavigator;
class TDM;
class TFehlerSammler;
class TKatalogModell;

// "Fächer-Katalog bearbeiten": the subject catalogue with its task fields,
// certificate positions and categories; the exam-level check boxes that no
// regulation lets matter are hidden, the calculated levels coloured. The
// sort keys of the year group can be recomputed from it.
class TFaecherDlg : public QDialog {
    Q_OBJECT
public:
    static const char* const HinweisText;

    explicit TFaecherDlg(TDM& dm, QWidget* parent = nullptr);
    ~TFaecherDlg() override;

    QTableView* DBGrid1;
    TDatenNavigator* Navigator;
    QLabel* Hinweis;
    QPushButton* AngleichungBtn;
    QPushButton* OKBtn;
    QPushButton* HilfeBtn;
    TKatalogModell* Modell() const { return m_modell; }

    // Opens a help file at a topic.
    std::function<void(const QString& datei, int thema)> Hilfe;
    // Where rows without a key are listed (null: the program's error list).
    TFehlerSammler* Fehlerliste = nullptr;

    // Data the planner depends on has changed.
    bool KWUpdateNecessary = false;

    void AngleichungBtnClick();
    void OKBtnClick();
    // Sorts the subjects by the column's field.
    void SpalteSortieren(int column);

    // The cell of a check box that no regulation lets matter for category
    // kategorie at school kind schulart (exam subject or Leistungsfach).
    static bool HakenVerborgen(int kategorie, int schulart, bool leistungsfach);
    // Colour of a calculated level for one regulation year: green when
    // always admissible, pink when never, else invalid.
    static QVariant NiveauFarbe(int kategorie, int schulart, const QString& feld);

private:
    void gitterBauen();
    void feldGeaendert(Field* f);
    bool verborgen(int row, const QString& feld) const;
    QVariant farbe(int row, const QString& feld) const;
    int kategorie(int row) const;

    TDM& m_dm;
    Dataset* m_faecher;
    TKatalogModell* m_modell;
    int m_katIndex = -1;
};

} // namespace orvik
