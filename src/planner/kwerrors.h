#pragma once

#include "domain/abitypes.h"
#include "domain/exception.h"

#include <QString>
#include <limits>

namespace orvik {

// An index outside its declared range (bar index, half-year, grid cell).
class EKWRangeError : public Exception {
public:
    explicit EKWRangeError(const QString& what = QString())
        : Exception(what.isEmpty() ? QStringLiteral("Bereichsüberschreitung")
                                   : QStringLiteral("Bereichsüberschreitung: ") + what)
    {
    }
};

// An integer result that does not fit; counters never wrap.
class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception(QStringLiteral("Integer-Überlauf")) {}
};

// A broken assumption of the planner itself, named with its place.
class EKWInternalError : public Exception {
public:
    explicit EKWInternalError(const QString& text)
        : Exception(text + QStringLiteral(" (Packages/ZavIror/source/KWU)"))
    {
    }
};

// Refusals of the planner that stop an operation (wrong year set, missing bar).
class EKWError : public Exception {
public:
    using Exception::Exception;
};

// A course does not fit a choice.
class KursOkError : public Exception {
public:
    using Exception::Exception;
};

// It does not fit for a reason other than its size.
class KursOhneGroesseError : public KursOkError {
public:
    using KursOkError::KursOkError;
};

// The course is full in the named year stage.
class KursGroesseError : public KursOkError {
public:
    KursGroesseError(const QString& message, TJahrgangsstufe stufe)
        : KursOkError(message), m_stufe(stufe)
    {
    }
    TJahrgangsstufe Jahrgangsstufe() const { return m_stufe; }

private:
    TJahrgangsstufe m_stufe;
};

// Ends a search at once when the run was cancelled; caught by the run itself.
struct EKWAbbruch {
};

inline qint64 checkedAdd64(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

inline int checkedAdd(int a, int b)
{
    int r;
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

inline int checkedSub(int a, int b)
{
    int r;
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

inline int checkedMul(int a, int b)
{
    int r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

} // namespace orvik
