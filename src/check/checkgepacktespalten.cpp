/*
 * Plans and decodes the packed read of a table. planen sorts the columns of a plain read into
 * packed and single ones, auswahl turns that plan into a select list, and auspacken splits the
 * resulting text back into the slots of a row. The packed values carry no names, so text and slots
 * match only while the plan stays the same between auswahl and auspacken.
 */
#include "check/checkgepacktespalten.h"

#include <QSqlField>

#include <limits>

namespace orvik {

namespace {
// below this many packed values per load the server's joining saves too little
constexpr long long cLohntAb = 2000;

QString quoted(const QString& id) { return QLatin1Char('`') + id + QLatin1Char('`'); }

// the driver's kinds of signed whole numbers up to int (each reads as int)
bool packbar(const QSqlField& f)
{
    // Unsigned and wider kinds stay single columns, since auspackenAus makes an int of every
    // number it reads.
    switch (f.metaType().id()) {
    case QMetaType::Char:
    case QMetaType::Short:
    case QMetaType::Int: return true;
    default: return false;
    }
}
} // namespace

void TCheckGepackteSpalten::planen(const QSqlRecord& rec, int ungelesen, int zeilen, Lesen lesen)
{
    // The lists below are only appended to, so an earlier plan has to go first.
    vergiss();
    for (int c = 0; c < rec.count(); ++c) {
        if (c == ungelesen)
            continue;
        const QSqlField f = rec.field(c);
        if (packbar(f)) {
            m_gepackt.push_back(c);
            // a NULL comes from the driver as a null of the column's kind
            m_null.push_back(lesen(QVariant(f.metaType())));
        } else {
            m_einzelne.push_back(c);
        }
    }
    // Three packed columns in 700 rows make 2100 values and pay; in 600 rows they make 1800 and do
    // not. One packed column never pays.
    m_lohnt = m_gepackt.size() >= 2 && (long long)(zeilen) * (long long)(m_gepackt.size()) >= cLohntAb;
}

QString TCheckGepackteSpalten::auswahl(const QStringList& spalten) const
{
    QStringList teile;
    for (int c : m_einzelne)
        teile << QStringLiteral("t.") + quoted(spalten[c]);
    QStringList werte;
    // CONCAT_WS skips NULL arguments, which would shift the later values by a slot; the 'N' holds
    // the place.
    for (int c : m_gepackt)
        werte << QStringLiteral("IFNULL(t.%1, 'N')").arg(quoted(spalten[c]));
    teile << QStringLiteral("CONCAT_WS(',', %1)").arg(werte.join(u','));
    return teile.join(u',');
}

// With three packed columns "5,N,-12" gives 5, the column's null and -12. On false the slots set
// so far stay set.
template <typename Zeichen>
bool TCheckGepackteSpalten::auspackenAus(const Zeichen* p, const Zeichen* ende, TCheckZeile& z) const
{
    for (std::size_t k = 0; k < m_gepackt.size(); ++k) {
        if (k > 0) {
            if (p == ende || *p != ',')
                return false;
            ++p;
        }
        if (p != ende && *p == 'N') {
            ++p;
            z.setzeSlot(m_gepackt[k], m_null[k]);
            continue;
        }
        const bool negativ = p != ende && *p == '-';
        if (negativ)
            ++p;
        long long n = 0;
        const Zeichen* anfang = p;
        // Eleven digits cannot overflow long long; a longer number leaves a digit over, which
        // fails at the comma or end test.
        while (p != ende && *p >= '0' && *p <= '9' && p - anfang < 11) {
            n = n * 10 + (*p - '0');
            ++p;
        }
        if (p == anfang)
            return false;
        if (negativ)
            n = -n;
        // Tested after the sign is applied, so that -2147483648 still passes.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return false;
        z.setzeSlot(m_gepackt[k], QVariant(int(n)));
    }
    return p == ende;
}

bool TCheckGepackteSpalten::auspacken(const QVariant& text, TCheckZeile& z) const
{
    if (text.typeId() == QMetaType::QString) {
        const QString* s = static_cast<const QString*>(text.constData());
        const char16_t* p = reinterpret_cast<const char16_t*>(s->utf16());
        return auspackenAus(p, p + s->size(), z);
    }
    if (text.typeId() == QMetaType::QByteArray) {
        const QByteArray* b = static_cast<const QByteArray*>(text.constData());
        return auspackenAus(b->constData(), b->constData() + b->size(), z);
    }
    return false;
}

} // namespace orvik
