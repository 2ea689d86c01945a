// The CSV grid's looks, the drags of the assignment and the check of the
// import window.

#include "ui/csvimport/csvimportform.h"

#include "exchange/csvimport/csvfelder.h"
#include "platform/ui/resdatamodule.h"
#include "platform/util/exception.h"
#include "ui/csvimport/csvdrag.h"
#include "ui/csvimport/csvschuelerselectform.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableWidget>

namespace orvik {

namespace {

// The last target field whose column it is; -1 when none.
int zielFeld(const TCSVImport& import, const QString& spalte)
{
    // The search runs on after a hit because a copying drop can leave one column on several
    // fields. A column assigned to fields 3 and 7 gives 7.
    int ziel = -1;
    for (int pos = 0; pos < CSVFeldAnzahl; ++pos)
        if (import.Zuordnung(pos) == spalte)
            ziel = pos;
    return ziel;
}

// Gives an empty icon when the resource module is absent or its list is too short.
QIcon glyphe(int index)
{
    return ResDataModule && index < ResDataModule->ilGridColumnsChecking.size()
               ? ResDataModule->ilGridColumnsChecking[index]
               : QIcon();
}

} // namespace

// Rebuilds the whole grid from the import: header texts, colours, check boxes and tooltips. It is
// called after every change of file, assignment or check result, so no cell keeps anything of its
// own.
void TfoCSVImport::PrepareCSVView()
{
    // Setting cells triggers itemChanged, whose handler would otherwise write the check states
    // back into the import halfway through the rebuild.
    m_fuelle = true;
    viewCSV->setUpdatesEnabled(false);
    const QStringList& spalten = m_import.Spalten();
    viewCSV->clear();
    viewCSV->setColumnCount(int(spalten.size()));
    viewCSV->setRowCount(m_import.RecordCount());
    // The label covers the grid only as long as no file is loaded.
    lbLeer->setVisible(!m_import.Geladen());
    for (int c = 0; c < spalten.size(); ++c) {
        const QString& name = spalten[c];
        auto* kopf = new QTableWidgetItem(name);
        // Three cases: -2 for the selection column and the value columns, which get no colour; -1
        // for a column without a target field; 0 or more for the position of the assigned field.
        const int ziel = c == 0 || TCSVImport::IstWertSpalte(name) ? -2 : zielFeld(m_import, name);
        const bool wertFeld = ziel >= 0 && CSVIstWertFeld(ziel);
        const QColor zellFarbe = ziel == -1 ? FarbeFrei() : FarbeZugeordnet();
        if (ziel >= -1) {
            // For a field with mapped values only the header gets the darker colour with white
            // text; its cells keep the colour of assigned columns.
            kopf->setBackground(wertFeld ? FarbeWertKopf() : zellFarbe);
            if (wertFeld)
                kopf->setForeground(Qt::white);
        }
        // The target field's name goes on a second line below the CSV column's name.
        if (ziel >= 0)
            kopf->setText(name + u'\n' + CSVFeldName(ziel));
        viewCSV->setHorizontalHeaderItem(c, kopf);
        for (int r = 0; r < m_import.RecordCount(); ++r) {
            const QString text = m_import.Zelle(r, c);
            // Column 0 holds the selection as text. It is shown as a check box, so the text is
            // left out and "ja" becomes a tick.
            auto* item = new QTableWidgetItem(c == 0 ? QString() : text);
            if (c == 0) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                item->setCheckState(text == QStringLiteral("ja") ? Qt::Checked : Qt::Unchecked);
            }
            if (ziel >= -1)
                item->setBackground(zellFarbe);
            if (wertFeld) {
                // An empty cell has its own entry in the value list, stored under CSVLeeresFeld,
                // so that a missing value can be mapped as well.
                const QString schluessel = text.isEmpty() ? QString::fromLatin1(CSVLeeresFeld) : text;
                const QString wert = m_import.WerteListe(CSVWerteListeVon(ziel)).Wert(schluessel);
                // Cell "w" mapped to "weiblich" gives the tooltip "w [weiblich]"; an unmapped
                // value gets none. Both texts go into one arg() call, so a percent sign in the
                // cell is not taken for a placeholder.
                if (!wert.isEmpty())
                    item->setToolTip(QStringLiteral("%1 [%2]").arg(text, wert));
            }
            viewCSV->setItem(r, c, item);
        }
    }
    viewCSV->resizeColumnsToContents();
    viewCSV->setUpdatesEnabled(true);
    m_fuelle = false;
    AuswahlGlyphe();
}

void TfoCSVImport::AuswahlGlyphe()
{
    // There is no header item before the grid has columns.
    if (QTableWidgetItem* kopf = viewCSV->horizontalHeaderItem(0)) {
        const int zustand = m_import.AuswahlZustand();
        kopf->setIcon(glyphe(zustand == 0 ? 12 : zustand == 2 ? 13 : 15));
        // Keeps the icon's index readable, since an icon cannot tell which one it is. The choice
        // must match the line above: state 0 gives 12, state 2 gives 13, the rest 15.
        kopf->setData(Qt::UserRole, zustand == 0 ? 12 : zustand == 2 ? 13 : 15);
    }
}

void TfoCSVImport::kontextMenue(const QPoint& p)
{
    // Kept in a member because popup() returns at once and the actions run later. Below the last
    // row rowAt() gives -1, and no menu opens.
    m_rechtsZeile = sg->rowAt(p.y());
    if (m_rechtsZeile < 0 || !CSVIstWertFeld(m_rechtsZeile))
        return;
    // A click to the right of the last column has no column number; the field name in column 0 is
    // used then.
    const QString text = sg->item(m_rechtsZeile, sg->columnAt(p.x()) < 0 ? 0 : sg->columnAt(p.x()))->text();
    actWertAnpassen->setText(QStringLiteral("Wert-Zuordnung [%1] anpassen...").arg(text));
    actWertLeeren->setText(QStringLiteral("Wert-Zuordnung [%1] leeren").arg(text));
    pmSg->popup(sg->viewport()->mapToGlobal(p));
}

void TfoCSVImport::ablegenAbschliessen(int pos, const QString& spalte, int vonPos, bool kopie)
{
    // The refresh after this runs whether or not the drop succeeded. After an error it puts back
    // the cells which dragUeberSg() had already changed.
    fehlerAbfangen([&] { m_import.Ablegen(pos, spalte, vonPos, kopie); });
    FuelleZuordnung();
}

// Serves enter, move and drop over the assignment table. All three pass the same test, so a drop
// can only succeed where the move was accepted.
bool TfoCSVImport::dragUeberSg(QEvent* event)
{
    auto* e = static_cast<QDropEvent*>(event);
    TCSVDrag d;
    if (!TCSVDrag::lese(e->mimeData(), d)) {
        e->ignore();
        return true;
    }
    const QPoint p = e->position().toPoint();
    // Near the upper or lower edge the table scrolls by a step: with a viewport 300 high, that is
    // y below 5 or above 295. A drop does not scroll, or the row under the pointer would change
    // just before it is read.
    if (event->type() != QEvent::Drop) {
        if (p.y() < 5)
            sg->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (p.y() > sg->viewport()->height() - 5)
            sg->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    const int zeile = sg->rowAt(p.y());
    // Only the CSV column of a field still without an assignment takes a drop; an occupied field
    // has to be cleared first.
    const bool moeglich = zeile >= 0 && sg->columnAt(p.x()) == 1 && m_import.Zuordnung(zeile).isEmpty();
    if (!moeglich) {
        e->ignore();
        return true;
    }
    if (event->type() != QEvent::Drop) {
        if (d.quelle == QStringLiteral("liste"))
            sg->setCurrentCell(zeile, 1);
        e->acceptProposedAction();
        return true;
    }
    const bool kopie = CSVDropKopiert(*e);
    // Only a drag inside the table has a source row to empty; one from the column list leaves -1.
    const int von = d.quelle == QStringLiteral("grid") ? d.zeile : -1;
    e->acceptProposedAction();
    // Shows the result at once, since the real assignment may follow later. The import is not
    // changed until ablegenAbschliessen() runs.
    sg->item(zeile, 1)->setText(d.text);
    if (von >= 0 && !kopie)
        sg->item(von, 1)->setText(QString());
    // The queued call runs after d and the event are gone, so it copies the text and the positions
    // instead of referring to them.
    if (CSVIstWertFeld(zeile)) {
        // the value dialog only after the drop has ended
        QMetaObject::invokeMethod(
            this, [this, zeile, text = d.text, von, kopie] { ablegenAbschliessen(zeile, text, von, kopie); },
            Qt::QueuedConnection);
    } else {
        ablegenAbschliessen(zeile, d.text, von, kopie);
    }
    return true;
}

// Dropping an assigned column back on the list removes its assignment. Drags that began in the
// list itself are refused.
bool TfoCSVImport::dragUeberListe(QEvent* event)
{
    auto* e = static_cast<QDropEvent*>(event);
    TCSVDrag d;
    if (!TCSVDrag::lese(e->mimeData(), d) || d.quelle != QStringLiteral("grid")) {
        e->ignore();
        return true;
    }
    e->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        fehlerAbfangen([&] { m_import.Zuruecknehmen(d.zeile); });
        FuelleZuordnung();
    }
    return true;
}

// The filter is installed on two viewports only, so whatever is not the table's viewport is the
// column list's.
bool TfoCSVImport::eventFilter(QObject* watched, QEvent* event)
{
    const bool aufSg = watched == sg->viewport();
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return aufSg ? dragUeberSg(event) : dragUeberListe(event);
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        // Other buttons go on to the normal handling, which also leads to the context menu.
        if (m->button() != Qt::LeftButton)
            break;
        TCSVDrag d;
        if (aufSg) {
            const int zeile = sg->rowAt(int(m->position().y()));
            // Only an assigned CSV cell can be dragged; elsewhere the press works as a normal
            // click.
            if (zeile < 0 || sg->columnAt(int(m->position().x())) != 1 || m_import.Zuordnung(zeile).isEmpty())
                break;
            // Set by hand because the press is swallowed below and the view does not move its
            // current cell itself.
            sg->setCurrentCell(zeile, 1);
            d = {QStringLiteral("grid"), m_import.Zuordnung(zeile), zeile};
        } else if (QListWidgetItem* i = lbCSVFields->itemAt(m->position().toPoint())) {
            lbCSVFields->setCurrentItem(i);
            d = {QStringLiteral("liste"), i->text(), -1};
        } else {
            break;
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(d.mime());
        // Blocks until the drag ends, so the drop is handled in a nested call of this filter
        // before exec() returns. Moving is the default; copying has to be asked for.
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Jumps to an entry's record in the grid. The callback may pass null, and the line may lie outside
// the grid; both are ignored.
void TfoCSVImport::SelectCSVSchueler(TCSVSchueler* eintrag)
{
    if (!eintrag || eintrag->CSVZeile() < 0 || eintrag->CSVZeile() >= viewCSV->rowCount())
        return;
    viewCSV->setCurrentCell(eintrag->CSVZeile(), 1);
    viewCSV->scrollToItem(viewCSV->item(eintrag->CSVZeile(), 1));
    viewCSV->setFocus();
}

void TfoCSVImport::Validieren()
{
    pruefe(false);
}

void TfoCSVImport::Konvertieren()
{
    pruefe(true);
}

// Shared course of validating and converting. The records are checked anew each time; errors stop
// both, mere notes let the conversion go on after a question, and only a conversion that gets past
// this writes the file.
void TfoCSVImport::pruefe(bool konvertieren)
{
    // Taken from the menu right before the check, so a change of the option counts from the next
    // run.
    m_import.SetNeueOrteOhneRueckfrage(actNeueOrte->isChecked());
    if (!fehlerAbfangen([&] { m_import.Pruefen(); })) {
        // Redrawn even after a failed check, as the import may have changed before the exception.
        PrepareCSVView();
        return;
    }
    PrepareCSVView();
    // A reference into m_import; the message list shows these same entries and does not get its
    // own set.
    TCSVSchuelerListe& meldungen = m_import.Meldungen();
    const QString problem = QStringLiteral("Es traten Probleme auf.\r\nDurch Klicken auf \"Validieren\" können diese "
                                           "bearbeitet werden.\r\n");
    const auto zeigeMeldungen = [&] {
        TCSVSchuelerSelectForm::MyDoShow(this, &meldungen, [this](TCSVSchueler* e) { SelectCSVSchueler(e); });
    };
    // Errors come before notes. While converting, only a box points to "Validieren"; while
    // validating, the list itself opens.
    if (meldungen.CountFehler() > 0) {
        if (konvertieren)
            box(Fehlerbox, problem + QStringLiteral("Ein Import ohne Bearbeitung ist NICHT möglich."));
        else
            zeigeMeldungen();
        return;
    }
    // Here no errors are left, only notes. With three notes, validating lists them, while
    // converting asks whether to import anyway.
    if (meldungen.Count() > 0) {
        if (!konvertieren) {
            zeigeMeldungen();
            return;
        }
        const QString text = problem + QStringLiteral("Ein Import ohne Bearbeitung ist möglich.\r\n"
                                                      "Eine Nacbhearbeitung der importierten Daten in KolViS ist "
                                                      "notwendig.\r\nSoll dennoch importiert werden?");
        const bool ja = frage ? frage(text)
                              : QMessageBox::information(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
                                    QMessageBox::Yes;
        if (!ja)
            return;
    }
    if (!konvertieren) {
        box(Info, QStringLiteral("Validierung ohne Fehler durchgeführt!"));
        // A list left open from an earlier run would show problems that no longer exist.
        TCSVSchuelerSelectForm::MyDoClose();
        return;
    }
    // a failed write keeps the window open
    if (TCSVXMLMapper::DoWrite(m_import.SchuelerListeTemp(), XMLExportFilePathAndName, 2, true, *this))
        done(QDialog::Accepted);
}

} // namespace orvik
