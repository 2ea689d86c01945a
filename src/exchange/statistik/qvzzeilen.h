#pragma once

#include "qvzleser.h"
#include "qvzrecords.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

// The fixed-width lines of both files (without line ends).
class TQVZZeilen {
public:
    // frage: the gap-year question, true for Yes; log: warnings of records
    // the file cannot carry.
    TQVZZeilen(std::function<bool(const QString&)> frage, TQVZLog log);

    QString SC(const TSCData& r) const;
    // empty when the category has no code (a warning is logged)
    QString QS(const TQSData& r) const;
    QString BS(const TBSData& r) const;
    QString RE(const TREData& r) const;
    QString REL(const TREData& r, int schulgliederung) const;
    QString AA(const TAAData& r) const;

    // The lines of the stages: "SEK2IMP.TXT" and "RELIMP.TXT" after their header.
    QStringList Sek2(const TJGDataList& liste) const;
    QStringList Rel(const TJGDataList& liste, int schulgliederung) const;

    static QString Text(const QString& s, int breite); // "%-n.ns"
    static QString Zahl(qint64 n, int stellen);         // "%.nd"

private:
    QString paare(const TREData& r) const;
    // A record without a code in the file: its warning, true.
    bool verworfen(const QString& kennung, FachKategorien k, const QString& warnung) const;
    std::function<bool(const QString&)> m_frage;
    TQVZLog m_log;
};

} // namespace orvik
