#pragma once

#include <QString>
#include <QWidget>

namespace orvik {

class Field;

// One tab of the pupil record card. The card owns its pages, shows each
// under its caption in the fixed order of TKarteiSeiten and forwards the
// card's events; a page reads and writes only TDM's datasets.
class TKarteiSeite : public QWidget {
    Q_OBJECT
public:
    explicit TKarteiSeite(QWidget* parent = nullptr) : QWidget(parent) {}

    // The tab caption ("Semesternoten").
    virtual QString Titel() const = 0;
    // Asked on every visibility refresh of the card; false hides the tab.
    virtual bool Sichtbar() const { return true; }

    // The pupil row changed: field is the changed field, nullptr a whole
    // row (scroll, open, refresh).
    virtual void SchuelerGeaendert(const Field* field) { (void)field; }
    // The course-choice table changed (nullptr: whole row or state).
    virtual void KurswahlGeaendert(const Field* field) { (void)field; }
    // The tab became the active one.
    virtual void SeiteAktiviert() {}
    // The card is deactivated: end editing in the page's own controls.
    virtual void SeiteVerlassen() {}
    // Current time point changed (2034).
    virtual void ZeitpunktGeaendert() {}
    // Course planner switched on or off (2054).
    virtual void KWStatusGeaendert() {}
    // The planner's data changed while it is on (2064).
    virtual void KWAktualisiert() {}
    // The course-choice filter while this tab is active; standard is the
    // card's filter for the tab ("Elfer=true", "Elfer=false" or none).
    virtual QString KurswahlFilter(const QString& standard) const { return standard; }
    // A button of the pupil navigator was clicked.
    virtual void NavigatorGeklickt() {}
};

} // namespace orvik
