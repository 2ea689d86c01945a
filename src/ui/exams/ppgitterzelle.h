#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace orvik {

// What one cell of the plan grid shows, in drawing order.
struct TPPGitterZelle {
    struct Text {
        QString text;
        QColor farbe;  // invalid: the cell's own text colour
    };
    QList<Text> texte;
    bool fett = false;
    bool anker = false;
    QColor trennlinie;  // invalid: no separator under the cell

    QStringList Texte() const
    {
        QStringList l;
        for (const Text& t : texte)
            l << t.text;
        return l;
    }
};

} // namespace orvik
