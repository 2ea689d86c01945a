#pragma once

#include "qvzrecords.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace orvik {

enum TExportLogType { eltError, eltWarn, eltInfo };
using TQVZLog = std::function<void(TExportLogType, const QString&)>;

// Reads the records of one stage from the year group open on the
// connection. The class counts come from one grouped query per list; with
// `einzeln` every count runs as a query of its own per record, category and
// birth year (the slow reference the grouped form must equal).
class TQVZLeser {
public:
    TQVZLeser(QSqlDatabase db, int schulart, TQVZLog log, bool einzeln = false);

    void Generate(TJGData& jg);
    void GenerateSC(TJGData& jg);
    void GenerateQS(TJGData& jg);
    void GenerateBS(TJGData& jg);
    void GenerateRE(TJGData& jg);
    void GenerateAA(TJGData& jg);

    // Statements run so far.
    int Anweisungen() const { return m_anweisungen; }
    // Runs between the lists of a stage (pending window messages).
    std::function<void()> processEvents;

private:
    using Zeilen = std::vector<QVariantList>;
    Zeilen abfrage(const QString& sql, const QVariantList& binds = {});
    void info(const QString& text) const;
    void warnung(const QString& text) const;
    QString vogoFilter(QVariantList& binds) const;

    // class counts (qvzscleser.cpp)
    struct SCKontext;
    Zeilen scAbfrage(const SCKontext& c, const QString& select, const QString& from, const QString& where,
                     const QVariantList& binds, const QString& gruppe, const QString& einzelSpalte = {},
                     const QVariantList& einzelWerte = {});
    void scAnzahlen(const SCKontext& c);
    void scSchluessel(const SCKontext& c, bool nationen);
    void scGeburtsjahre(const SCKontext& c);
    void scSprachen(const SCKontext& c);
    static void pruefeDoppelteBezeichnungen(std::vector<TSCData>& liste, const TQVZLog& log);

    void generateQSEPh(TJGData& jg);
    void generateQSQPh(TJGData& jg);
    static void zaehleGruppen(std::vector<TQSData>& liste, TQSData::Gruppenart art);

    QSqlDatabase m_db;
    int m_schulart;
    TQVZLog m_log;
    bool m_einzeln;
    int m_anweisungen = 0;
};

} // namespace orvik
