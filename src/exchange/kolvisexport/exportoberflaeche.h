#pragma once

// The windows of an export as the mapper reaches them: the progress window,
// the other windows' lock, the mouse pointer and the error box. The window
// layer registers its implementation; without one nothing is shown and the
// error box goes to the log.

#include "domain/kolvistypes.h"

#include <QString>

#include <memory>

namespace orvik {

// The progress window of one export (TExportProgressForm in the window layer).
class IExportFortschritt {
public:
    virtual ~IExportFortschritt() = default;
    virtual void SetImportExportArt(TImportExportArt art) = 0;
    virtual void SetMax(int value) = 0;
    virtual void Progress(int value, const QString& msg) = 0;
    virtual void Progress2(int value, const QString& msg, const QString& msg2) = 0;
    virtual void Zeigen() = 0;
};

class IExportOberflaeche {
public:
    virtual ~IExportOberflaeche() = default;
    // A new hidden progress window with the export flag.
    virtual std::unique_ptr<IExportFortschritt> ErzeugeFortschritt(bool istExport) = 0;
    // Disables or enables again every other window of the program.
    virtual void FensterSperren(bool gesperrt) = 0;
    virtual void MauszeigerVerbergen(bool verborgen) = 0;
    // The default pointer after a parse.
    virtual void StandardMauszeiger() = 0;
    // An error box with an OK button.
    virtual void Fehlermeldung(const QString& text) = 0;
};

// The registered implementation, or one that shows nothing.
IExportOberflaeche& ExportOberflaeche();
// Registers an implementation (nullptr: the one that shows nothing);
// returns the previous registration.
IExportOberflaeche* SetExportOberflaeche(IExportOberflaeche* oberflaeche);

// The progress window of one export, held in the global reference while it
// lives, with the other windows disabled; on the way out (also when the
// export raises) the windows are enabled again and the window is freed.
class TExportFortschrittSitzung {
public:
    explicit TExportFortschrittSitzung(bool istExport);
    ~TExportFortschrittSitzung();
    TExportFortschrittSitzung(const TExportFortschrittSitzung&) = delete;
    TExportFortschrittSitzung& operator=(const TExportFortschrittSitzung&) = delete;

    // null when the window layer shows none
    IExportFortschritt* Fenster() const { return m_fenster.get(); }

private:
    std::unique_ptr<IExportFortschritt> m_fenster;
};

// Hides the mouse pointer for its lifetime when asked to.
class TMauszeigerVerborgen {
public:
    explicit TMauszeigerVerborgen(bool verbergen);
    ~TMauszeigerVerborgen();
    TMauszeigerVerborgen(const TMauszeigerVerborgen&) = delete;
    TMauszeigerVerborgen& operator=(const TMauszeigerVerborgen&) = delete;

private:
    bool m_verborgen;
};

// The progress window of the running export, null outside one.
IExportFortschritt* AktuellerExportFortschritt();

} // namespace orvik
