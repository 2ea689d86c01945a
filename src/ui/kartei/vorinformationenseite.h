#pragma once

#include "ui/kartei/karteinotenseite.h"

#include <QList>

class QComboBox;
class QFrame;
class QLabel;

namespace orvik {

class TDatensatzNavigator;

// The tab "Vor-Informationen": the subjects of the introductory phase that
// count for the later course admission, one panel per row, and the
// categories the school kind lets go unrecorded.
class TVorInformationenSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    static constexpr int Spalten = 3;
    static constexpr int Zeilen = 5;

    TVorInformationenSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Vor-Informationen"); }
    void SchuelerGeaendert(const Field* field) override;
    void SeiteAktiviert() override;

    // The names of the categories that need not be recorded, in category order.
    static QStringList NichtZuErfassen(int schulart);
    // Fills the panels from the rows of `belfaecher`.
    void PanelsFuellen();
    // The subject of panel i (a row, or a new one after the last).
    void FachSetzen(int panel, const QString& fach);

    struct Panel {
        QFrame* rahmen;
        QLabel* kategorie;
        QComboBox* fach;
    };
    QList<Panel> Panels;
    TDatensatzNavigator* Navigator = nullptr;
    QLabel* KategorienListe = nullptr;

private:
    void faecherFuellen();
    bool m_fuellt = false;
};

} // namespace orvik
