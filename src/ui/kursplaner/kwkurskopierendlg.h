#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;

namespace orvik {

class TDM;
class TFehlerSammler;
class TKWKurs;
class TKWKursWahl;
class TKWSchueler;

// One changed row of table sld: the pupil and the row's ID.
class TChangeEntry {
public:
    TChangeEntry(const QString& schuelerNr, int id) : SchuelerNr(schuelerNr), Id(id) {}
    virtual ~TChangeEntry() = default;
    QString SchuelerNr;
    int Id = 0;
};

// A row the copy created.
class TCreateEntry : public TChangeEntry {
public:
    using TChangeEntry::TChangeEntry;
};

// A row the copy changed, with the values before (-1 or empty: unchanged).
class TModifyEntry : public TChangeEntry {
public:
    using TChangeEntry::TChangeEntry;
    int Von = -1;
    int Bis = -1;
    QString Kurs;
};

using TChangeLog = std::vector<std::unique_ptr<TChangeEntry>>;

// "Kurs kopieren": copies a course under a new number and moves to the copy
// the choices of the source course inside the half-years "Von".."Bis",
// splitting the choices that reach outside. One unit of work: a check
// failure of a pupil undoes that pupil's changes and is listed, any other
// failure undoes everything, the copy included.
class TKWKursKopierenDlg : public QDialog {
    Q_OBJECT
public:
    TKWKursKopierenDlg(TDM& dm, TKWKurs* kurs, QWidget* parent = nullptr);

    // The course copied from (null once it is gone from the planner).
    TKWKurs* Kurs() const;
    void setKurs(TKWKurs* kurs);

    // "Weiter": copies; closes with OK, or shows the error and stays open.
    void WeiterClick();
    // Copies the course and adjusts the choices; returns the copy's abbreviation.
    QString Kopieren(const QString& kuerzel, int nummer, int von, int bis);

    // Where the failures of single pupils go (null: the program's list).
    TFehlerSammler* Fehlerliste = nullptr;

    QLabel* KursLabel = nullptr;
    QSpinBox* NummerEdit = nullptr;
    QSpinBox* VonEdit = nullptr;
    QSpinBox* BisEdit = nullptr;
    QPushButton* WeiterButton = nullptr;
    QPushButton* AbbrechenButton = nullptr;

private:
    // Returns whether a pupil's changes were undone.
    bool KurswahlenAnpassen(const QString& quelle, const QString& kopie, int von, int bis, TFehlerSammler& liste);
    bool SchuelerWahlenAnpassen(TKWSchueler& s, const QString& quelle, const QString& kopie, int von, int bis,
                                TChangeLog& log);
    void ModifyWahl(const QString& nr, TChangeLog& log, int id, int von, int bis, const QString& kurs);
    void CreateWahl(const QString& nr, TChangeLog& log, const TKWKursWahl& w, int von, int bis,
                    const QString& kurs);
    void sldZeile(int id);
    // Tables and planner after an undo.
    void neuLesen();

    TDM& m_dm;
    QString m_kuerzel;
};

} // namespace orvik
