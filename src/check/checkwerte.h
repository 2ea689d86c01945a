#pragma once

#include "check/checktabelle.h"
#include "domain/fieldsource.h"

#include <QString>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace orvik {

// Typed reads of a check row.
namespace checkwert {
// an int held as such read in place, anything else converted
inline int alsGanz(const QVariant& v)
{
    if (v.typeId() == QMetaType::Int)
        return *static_cast<const int*>(v.constData());
    return v.toInt();
}
// (read in place: a column not set reads as a null value)
inline bool istNull(const TCheckZeile& z, const QString& s)
{
    const QVariant* v = z.wert(s);
    return !v || v->isNull();
}
inline int ganz(const TCheckZeile& z, const QString& s)
{
    const QVariant* v = z.wert(s);
    return v ? alsGanz(*v) : 0;
}
inline bool wahr(const TCheckZeile& z, const QString& s) { return ganz(z, s) != 0; }
inline QString text(const TCheckZeile& z, const QString& s)
{
    const QVariant* v = z.wert(s);
    return v ? v->toString() : QString();
}
inline std::optional<int> opt(const TCheckZeile& z, const QString& s)
{
    const QVariant* v = z.wert(s);
    if (!v || v->isNull())
        return std::nullopt;
    return alsGanz(*v);
}
inline QVariant alsWert(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

// The names of numbered columns ("Leistung1", "Eingebracht4"), built once
// instead of per read. The names lie in the object's own text, as a
// literal's does, so the rows find their slots without hashing: only for
// objects that live as long as the program.
class TNummerSpalten {
public:
    explicit TNummerSpalten(const char* stamm) : m_stamm(QLatin1String(stamm))
    {
        for (int i = 0; i < Anzahl; ++i) {
            const QString name = m_stamm + QString::number(i);
            const qsizetype n = std::min<qsizetype>(name.size(), Laenge);
            std::copy_n(name.constData(), n, m_text[i]);
            m_namen[i] = n == name.size() ? QString::fromRawData(m_text[i], n) : name;
        }
    }
    TNummerSpalten(const TNummerSpalten&) = delete;
    TNummerSpalten& operator=(const TNummerSpalten&) = delete;
    QString operator[](int i) const { return i >= 0 && i < Anzahl ? m_namen[i] : m_stamm + QString::number(i); }

private:
    static constexpr int Anzahl = 10;
    static constexpr qsizetype Laenge = 32;
    QString m_stamm;
    QChar m_text[Anzahl][Laenge];
    QString m_namen[Anzahl];
};
} // namespace checkwert

// A check row seen as a field source of the shared helpers.
class TZeileFieldSource : public TFieldSource {
public:
    explicit TZeileFieldSource(const TCheckZeile& z) : m_zeile(z) {}
    bool isOpen() const override { return true; }
    QVariant value(const QString& field) const override { return m_zeile.value(field); }

private:
    const TCheckZeile& m_zeile;
};

} // namespace orvik
