#pragma once

#include "domain/abitypes.h"

#include <QPoint>
#include <QStyle>
#include <QTableWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QStatusBar;
class QStyleOptionViewItem;

namespace orvik {

class TDM;
class TKW;
class TKWKurs;
class TKWKursWahl;
class TKWLeiste;

// The courses of the planner arranged by bar for a set of half-years: one or
// more rows per bar with its label in column 0, then the courses on no bar.
// Courses are moved between bars by drag and drop; every change goes through
// the year-group module's datasets.
class TKursUebersGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TKursUebersGrid(TDM& dm, QWidget* parent = nullptr);

    AktSemesterSet ShowForJahrg() const { return FShowForJahrg; }
    void setShowForJahrg(AktSemesterSet s);
    int BelegungsGrenze() const { return FBelegungsgrenze; }
    void setBelegungsGrenze(int n);
    void setDarstellCombo(QComboBox* c);
    void setMehrfach(QCheckBox* c);
    void setMitZiehenAuf13CB(QCheckBox* c);
    void setStatusBar(QStatusBar* s);

    // Paint hooks: a course cell's and a bar label's background first; the
    // brush and font of an unselected course cell.
    std::function<void(TKWKurs*, QPainter&, const QRect&)> OnDrawKursHinterg;
    std::function<void(TKWKurs*, QBrush&, QFont&, QStyle::State)> OnCalcColorForKurs;
    std::function<void(TKWLeiste*, QPainter&, const QRect&)> OnDrawLeistenHinterg;
    // The text colour of an unselected course cell (invalid: the palette's).
    std::function<QColor(TKWKurs*)> OnCalcTextColorForKurs;
    // An own double-click handler replaces opening the course card.
    std::function<void()> OnDblClick;

    void Refill();
    // 2064: a rebuild, or one at the end of the grid's own unit of work
    // however many notifications it sends.
    void UpdateKW();
    // Rebuilds so far (for measurements).
    int Neuaufbauten() const { return m_neuaufbauten; }
    void Arretier() { Arretieren(true); }
    void Loese() { Arretieren(false); }
    void MehrfachClicked();

    // What a cell holds.
    TKWLeiste* LeisteInZeile(int row) const;
    bool IstLeistenZeile(int row) const;
    TKWKurs* KursIn(int row, int col) const;
    int KursTeilnehmer(const TKWKurs* k) const;
    QString KursText(const TKWKurs* k) const;
    static QString LeistenText(const TKWLeiste* l);
    // Fill colour of an under-occupied course (invalid: none).
    QColor Unterbelegung(const TKWKurs* k) const;
    // The courses of the selected range, each once.
    std::vector<TKWKurs*> SelektierteKurse() const;
    // Drops the courses on the row: one unit of work; a refusal rolls the
    // tables back, re-reads the touched courses and raises.
    void DropAuf(int row, const std::vector<TKWKurs*>& kurse);
    // The drop of the module's drag on the cell, by its kind: courses onto
    // the row's bar, choices into the cell's course, a bar onto the cell's
    // course. One unit of work as above; then DragDropped.
    void DragDrop(int row, int col);
    // Paints one cell (the cell delegate calls it).
    void DrawCell(QPainter& p, const QStyleOptionViewItem& option, int row, int col) const;
    // Whether the last mouse-down may start a drag.
    bool ZiehenBereit() const { return m_ziehbereit; }
    QStringList StatusTexte() const { return m_status; }

signals:
    // After a drop was handled.
    void DragDropped(int row, int col);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TKW* kw() const;
    void Arretieren(bool an);
    void zeigeDetails();
    void zelleSetzen(int row, int col, TKWKurs* k);
    // Runs the writes as one unit of work; a refusal rolls back, re-reads
    // the touched courses and choices, refills and raises.
    void alsEinheit(std::vector<TKWKurs*>& kurse, std::vector<TKWKursWahl*>& wahlen, const std::function<void()>& schreiben);

    TDM& m_dm;
    AktSemesterSet FShowForJahrg{as111, as112};
    int FBelegungsgrenze = 0;
    QComboBox* FDarstellCombo = nullptr;
    QCheckBox* FMehrfach = nullptr;
    QCheckBox* FMitziehenAuf13CB = nullptr;
    QStatusBar* FStatusBar = nullptr;
    std::vector<TKWLeiste*> m_zeilenLeiste;
    std::vector<bool> m_zeileMitLeiste;
    std::vector<std::vector<TKWKurs*>> m_kurse;
    QPoint m_druck;
    bool m_ziehbereit = false;
    QStringList m_status;
    int m_einheit = 0;
    int m_neuaufbauten = 0;
};

} // namespace orvik
