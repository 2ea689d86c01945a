#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QWidget;

namespace orvik {

class Dataset;
class TDM;
class TKWKurs;
class TKWLeiste;

// Drags of planner objects from a view and drops onto it, between the
// planner windows: Start fills the module's drag state (false: no drag),
// Annehmen says whether the running drag may be dropped here, Ablegen takes
// it at a point of the viewport. Failures of a drop go to the error box.
class TKWZiehen : public QObject {
    Q_OBJECT
public:
    TKWZiehen(QAbstractItemView* view, TDM& dm);

    std::function<bool()> Start;
    std::function<bool()> Annehmen;
    std::function<void(const QPoint& pos)> Ablegen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QAbstractItemView* m_view;
    TDM& m_dm;
    QPoint m_druck;
    bool m_bereit = false;
};

// The dragged choices (as their course) or the first dragged bar (as bar
// 2 when it belongs to QPh2, else as bar 1) onto the course, in one unit of
// work; a failure leaves tables and planner as before.
void KWAufKursAblegen(TDM& dm, TKWKurs& kurs);
// Every dragged course onto the bar, as bar 2 when the bar belongs to QPh2,
// else as bar 1; one unit of work as above.
void KWKurseAufLeisteAblegen(TDM& dm, TKWLeiste& leiste);
// Runs the writes in one unit of work; on failure re-reads the courses and
// choices of the drag state and raises again.
void KWAlsEinheit(TDM& dm, const std::function<void()>& schreiben);

// A hidden picker for a grid column: the key of each row of ds as item
// data, the shown fields joined by blanks as text; leer: an empty entry first.
// It follows later changes of the dataset's rows.
QComboBox* KWDatensatzAuswahl(QWidget* owner, Dataset* ds, const QString& key, const QStringList& shown,
                              bool leer = true);
// Refills such a picker.
void KWAuswahlFuellen(QComboBox* c, Dataset* ds, const QString& key, const QStringList& shown, bool leer = true);
// A hidden picker of texts with their positions as item data.
QComboBox* KWTextAuswahl(QWidget* owner, const QStringList& texte);

// Leaving a window: posts through posten; a refusal is shown and the
// window takes the focus back. laeuft guards against the box's own
// activation changes.
void KWBeimVerlassen(QWidget* fenster, bool& laeuft, const std::function<void()>& posten);

// The short text of a course type for the open year group.
QString KWKursTypText(TDM& dm, int typ);

} // namespace orvik
