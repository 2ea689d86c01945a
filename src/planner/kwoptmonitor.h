#pragma once

#include <QString>

namespace orvik {

// What an optimisation run tells the window that hosts it, and the cancel
// flag it polls. All calls come from the run's own thread. ProcessMessages is
// called at a bounded rate (about every 20 ms), not at every search step.
class TKWOptMonitor {
public:
    virtual ~TKWOptMonitor() = default;

    virtual bool abgebrochen() const = 0;
    // Polled inside long searches (at the rate of ProcessMessages); a run
    // that sees it set stops at once and puts back its best state.
    virtual bool sofortAbbrechen() const { return abgebrochen(); }
    virtual void Abbrechen() = 0;
    virtual void ProcessMessages() {}
    virtual void Finished() {}

    // Exhaustive distribution: number of distributions and one step.
    virtual void SetAnzMoegl(double /*anzM*/) {}
    virtual void NextKursVerteilung() {}
    // The best state so far (unsatisfied pupils or pupils served, score).
    virtual void ZeigeBeste(int /*schueler*/, int /*wertung*/) {}
    // Number of pupils whose choices cannot be met at all.
    virtual void ZeigeNichtKompatibel(int /*anzahl*/) {}
    // Log of the initial distribution and the detailed assignment.
    virtual void NewLine(const QString& /*s*/) {}
    virtual void AddToLastLine(const QString& /*s*/) {}
    // Information message (the quick assignment's two boxes).
    virtual void Meldung(const QString& /*s*/) {}
    // An error that ended the run; the planner is already restored.
    virtual void Fehler(const QString& /*s*/) {}
    // What the run had to bound (shown beside the progress).
    virtual void Hinweis(const QString& /*s*/) {}
};

// A monitor with a plain cancel flag; optionally cancels itself after a
// number of polls (for tests) and keeps the log lines.
class TKWSimpleMonitor : public TKWOptMonitor {
public:
    bool abgebrochen() const override
    {
        if (abbrechenNachPolls >= 0 && ++polls > abbrechenNachPolls)
            flag = true;
        return flag;
    }
    bool sofortAbbrechen() const override { return flag; }
    void Abbrechen() override { flag = true; }
    void Finished() override { fertig = true; }
    void ZeigeBeste(int s, int w) override
    {
        besteSchueler = s;
        besteWertung = w;
        ++anzBeste;
    }
    void ZeigeNichtKompatibel(int n) override { nichtKompatibel = n; }
    void SetAnzMoegl(double a) override { anzMoegl = a; }
    void NextKursVerteilung() override { ++verteilungen; }
    void NewLine(const QString& s) override { log.append(s); }
    void AddToLastLine(const QString& s) override
    {
        if (log.isEmpty())
            log.append(QString());
        log.last() += s;
    }
    void Meldung(const QString& s) override { meldungen.append(s); }
    void Fehler(const QString& s) override { fehler.append(s); }
    void Hinweis(const QString& s) override { hinweise.append(s); }

    mutable bool flag = false;
    mutable long long polls = 0;
    long long abbrechenNachPolls = -1;
    bool fertig = false;
    int besteSchueler = 0, besteWertung = 0, anzBeste = 0, nichtKompatibel = 0;
    double anzMoegl = 0;
    long long verteilungen = 0;
    QStringList log, meldungen, fehler, hinweise;
};

} // namespace orvik
