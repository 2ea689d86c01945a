#pragma once

// What the SIBANK dialogs ask of the program around them, and the pieces
// the three share: the file dialog, the year group's foreign-language
// subjects, the test hooks for questions and messages.

#include "platform/ui/modalresult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace orvik {

class TDM;
class TFehlerSammler;

struct TSibankDienste
{
    // The year-group key "LastSibankImport".
    std::function<QString()> letzterImport;
    std::function<void(const QString&)> setzeLetzterImport;
    // Opens a catalogue window modally: 0 nations, 1 religions, 2 subjects.
    std::function<void(QWidget* owner, int katalog)> katalogBearbeiten;
};

// Questions (Yes, No, Cancel; No default), messages, the file choice and
// the error list of a SIBANK dialog; tests replace them.
class TSibankRueckfragen
{
public:
    using Frage = std::function<TModalResult(QWidget*, const QString&)>;
    using Meldung = std::function<void(QWidget*, const QString&)>;
    using DateiWahl = std::function<QString(QWidget*, const QString& vorgabe)>;
    void setFrage(Frage f) { m_frage = std::move(f); }
    void setMeldung(Meldung m) { m_meldung = std::move(m); }
    void setDateiWahl(DateiWahl w) { m_dateiWahl = std::move(w); }
    void setFehlerBericht(TFehlerSammler* f) { m_fehler = f; }

protected:
    TSibankRueckfragen();
    ~TSibankRueckfragen();
    TModalResult frage(QWidget* owner, const QString& text, bool warnung);
    void meldung(QWidget* owner, const QString& text);
    // The file dialog "SIBANK-Datei aussuchen (z.B. S_1970)", starting in the
    // folder of the given file, else in the home folder; "" when cancelled.
    QString dateiWahl(QWidget* owner, const QString& vorgabe);
    TFehlerSammler& fehler();

private:
    Frage m_frage;
    Meldung m_meldung;
    DateiWahl m_dateiWahl;
    TFehlerSammler* m_fehler = nullptr;
    std::unique_ptr<TFehlerSammler> m_eigenerBericht;
};

// The year group's foreign-language subjects (category 1 to 7): code and
// name, ordered by code, or by Aufgabenfeld, ZeugnisPos and code.
QList<QPair<QString, QString>> SibankFremdsprachen(TDM& dm, bool zeugnisOrdnung = false);

} // namespace orvik
