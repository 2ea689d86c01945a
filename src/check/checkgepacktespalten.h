#pragma once

#include "check/checkzeile.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace orvik {

// The signed whole-number columns of a check table read as one text per row:
// the server joins their values (NULL as "N"), so the driver hands over one
// value instead of one per column. Each value becomes the variant the plain
// read gives (an int; a null of the column's kind as the plain read leaves
// it). The other columns are read one by one.
class TCheckGepackteSpalten {
public:
    // the form a plain read gives a value of the driver
    using Lesen = QVariant (*)(QVariant);
    // Plans from the columns of a plain read (`ungelesen`: a column left out,
    // or -1) and its number of rows; packs only when it pays.
    void planen(const QSqlRecord& rec, int ungelesen, int zeilen, Lesen lesen);
    void vergiss() { *this = TCheckGepackteSpalten(); }
    bool lohnt() const { return m_lohnt; }

    // the select list over the table as `t`: the columns read one by one,
    // then the packed text
    QString auswahl(const QStringList& spalten) const;
    // the slots of the columns read one by one, in the order of auswahl
    const std::vector<int>& einzelne() const { return m_einzelne; }
    // Sets the packed slots of the row from the text; false when the text
    // is not of the expected form (the row is then of no use).
    bool auspacken(const QVariant& text, TCheckZeile& z) const;

private:
    template <typename Zeichen>
    bool auspackenAus(const Zeichen* p, const Zeichen* ende, TCheckZeile& z) const;

    std::vector<int> m_einzelne;
    std::vector<int> m_gepackt;
    // the value a NULL of each packed column reads as
    std::vector<QVariant> m_null;
    bool m_lohnt = false;
};

} // namespace orvik
