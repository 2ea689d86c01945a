#pragma once

#include "qvzleser.h"
#include "qvzrecords.h"
#include "qvzvorschau.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

class TGlobalDM;

// The statistics return of one school year: opens the four year groups of
// the year in turn through the global module, reads their records, fills
// the preview and writes "SEK2IMP.TXT" and "RELIMP.TXT" into the target
// folder; the year group open before is open again at the end.
class TQVZStabilExport {
public:
    explicit TQVZStabilExport(TGlobalDM& dm);

    int FSchuljahr = 0;
    QString FFilePath;
    TQVZKnoten* FResultTree = nullptr; // preview, not owned
    TQVZLog FRichEdit;                 // message pane; none: nothing is logged

    // What the export asks of its surroundings.
    std::function<int()> schulart;              // SchulArten ordinal
    std::function<QString()> schulnummer;       // the installation's school number
    std::function<QDate()> heute;               // the clock of the half-year
    std::function<bool(const QString&)> frage;  // gap-year question, true for Yes
    std::function<void()> processEvents;
    bool einzeln = false;                       // the count-by-count reference

    void Execute();
    void Log(TExportLogType typ, const QString& text) const;

    QString GetSchulnummer() const;
    int GetSchulgliederung() const;
    QString Sek2Header() const;
    QString RelHeader() const;

    // Statements of the last run and the time spent switching year groups.
    int Anweisungen() const { return m_anweisungen; }
    qint64 WechselNs() const { return m_wechselNs; }

    static QString StufenName(TJahrgangsstufe s);
    static int StufenJahrgang(int schuljahr, TJahrgangsstufe s) { return schuljahr + 1 - int(s); }

private:
    int schulnummerZahl() const;
    void schreibeDatei(const QString& name, const QString& kopf, const QStringList& zeilen);
    void wechsle(int jahrgang);

    TGlobalDM& m_dm;
    int m_anweisungen = 0;
    qint64 m_wechselNs = 0;
};

} // namespace orvik
