#pragma once

// The questions and boxes of reading an exchange file into the model, as
// the mapper reaches them. The window layer registers its implementation;
// tests answer through a scripted one. Without one every question gets its
// careful answer (no, skip, abort) and the boxes go to the log.

#include <QDate>
#include <QString>

#include <functional>

namespace orvik {

class TJahrgangsdaten;
class TSchueler;
class TXMLSchueler;

// Answer of the pupil-exists window.
enum TVorhandenBehandlung {
    vbUeberschreiben = 0,
    vbNurJahrgangsdaten = 1,
    vbUeberspringen = 2,
    vbNeuerSchueler = 3,
    vbAbort = 4
};

// Answer of the year-data-exist window.
enum TJahrgangsdatenBehandlung { jdUeberspringen = 0, jdZusaetzlich = 1, jdUeberschreiben = 2, jdNurBelegungen = 3 };

// Answer of a confirmation box.
enum class TBestaetigung { Ja, Nein, NeinAlle };

class ILeseOberflaeche {
public:
    virtual ~ILeseOberflaeche() = default;
    virtual TVorhandenBehandlung SchuelerVorhanden(const TSchueler& ASchueler, const TXMLSchueler& AXMLSchueler) = 0;
    virtual TJahrgangsdatenBehandlung JahrgangsdatenVorhanden(const TJahrgangsdaten& AJahrgangsdaten) = 0;
    // A question with Yes and No, and No to all when asked.
    virtual TBestaetigung Frage(const QString& text, bool mitNeinAlle) = 0;
    virtual void Information(const QString& text) = 0;
    virtual void Warnung(const QString& text) = 0;
    virtual void Fehler(const QString& text) = 0;
};

ILeseOberflaeche& LeseOberflaeche();
// Registers an implementation (nullptr: the careful one); returns the
// previous registration.
ILeseOberflaeche* SetLeseOberflaeche(ILeseOberflaeche* oberflaeche);

// Today's date of the year-data import (a record without end date gets
// it); settable for tests, an empty function restores the clock.
QDate LeseHeute();
void SetLeseUhr(std::function<QDate()> uhr);

} // namespace orvik
