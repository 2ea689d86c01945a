#pragma once

#include "qvzrecords.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace orvik {

// One item of the preview tree, without windows: cell texts with a style.
struct TQVZKnoten {
    enum Stil { Normal, Kopf, Warnung };
    QStringList texte;
    QVector<Stil> stile;
    bool aufgeklappt = false;
    std::vector<std::unique_ptr<TQVZKnoten>> kinder;

    TQVZKnoten* Neu(const QString& text = {});
    void Setze(int spalte, const QString& text, Stil stil = Normal);
    int Spalten() const { return int(texte.size()); }
};

// Writes the stages' records into preview items.
class TQVZVorschau {
public:
    static void Schreibe(const TJGDataList& liste, TQVZKnoten& wurzel);

private:
    static void SC(const TSCData& r, TQVZKnoten& eltern);
    static void QS(const std::vector<TQSData>& liste, TQVZKnoten& eltern);
    static void BS(const std::vector<TBSData>& liste, TQVZKnoten& eltern);
    static void RE(const TREData& r, TQVZKnoten& eltern);
    static void AA(const TAAData& r, TQVZKnoten& eltern);
    static void Tabelle(TQVZKnoten& eltern, const QString& tag, const QStringList& kopf,
                        const std::vector<std::pair<QStringList, bool>>& zeilen);
    static void GEB(const std::vector<TGEBData>& liste, TQVZKnoten& eltern);
};

} // namespace orvik
