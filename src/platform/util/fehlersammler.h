#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// Where an operation over many records reports its problems: a list with a
// title, column headings and one row per problem, shown at the end when it
// has rows. This form collects the rows; the error-list window takes them
// over by overriding the hooks.
class TFehlerSammler {
public:
    virtual ~TFehlerSammler() = default;

    virtual void NewBericht(const QString& atitel, const QStringList& aspalten)
    {
        titel = atitel;
        spalten = aspalten;
        zeilen.clear();
        angezeigt = false;
    }
    virtual void AddFehler(const QStringList& zeile) { zeilen.append(zeile); }
    // Shows the list when it has rows.
    virtual void AktiviereBeiFehler()
    {
        if (!zeilen.isEmpty())
            angezeigt = true;
    }

    QString titel;
    QStringList spalten;
    QList<QStringList> zeilen;
    bool angezeigt = false;
};

// Progress of a long operation: an optional info text, a bar from 0 to a
// maximum stepped once per unit, the busy cursor and a cancel request. The
// defaults show nothing and never cancel.
class TFortschritt {
public:
    virtual ~TFortschritt() = default;

    virtual void setInfo(const QString& /*text*/) {}
    // Minimum 0, position 0, step 1.
    virtual void start(int /*maximum*/) {}
    virtual void step() {}
    virtual void setPosition(int /*position*/) {}
    virtual void beschaeftigt(bool /*an*/) {}
    virtual bool abgebrochen() const { return false; }
};

} // namespace orvik
