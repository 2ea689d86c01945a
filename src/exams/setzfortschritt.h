#pragma once

#include <QString>

namespace orvik {

// The progress window of automatic placement as the placing loop sees it.
class TSetzFortschritt
{
public:
    virtual ~TSetzFortschritt() = default;

    virtual void Beginne(int anzahlVerbindungen) { (void)anzahlVerbindungen; }
    // The bundle about to be placed: name text + " " + exam-group text.
    virtual void AktuellePruefung(const QString& text) { (void)text; }
    virtual void Schritt() {}
    // Lets pending window messages run.
    virtual void Ereignisse() {}
    virtual bool Abgebrochen() const { return false; }
    virtual void Finished() {}
};

} // namespace orvik
