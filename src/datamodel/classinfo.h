#pragma once

#include <QString>

namespace orvik {

// Name and base of a model class, for the tests "is or derives from" that
// the task registry and the lookup tables make by class.
struct TClassInfo {
    const char* name;
    const TClassInfo* parent;

    QString Name() const { return QString::fromLatin1(name); }
    bool InheritsFrom(const TClassInfo& other) const
    {
        for (const TClassInfo* c = this; c; c = c->parent)
            if (c == &other)
                return true;
        return false;
    }
    bool InheritsFrom(const QString& className) const
    {
        for (const TClassInfo* c = this; c; c = c->parent)
            if (className.compare(QLatin1String(c->name), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

// Declares the class information of a model class in its body.
#define ORVIK_MODEL_CLASS(Class, Base)                                                  \
public:                                                                                 \
    static const TClassInfo& StaticClassInfo()                                          \
    {                                                                                   \
        static const TClassInfo info{#Class, &Base::StaticClassInfo()};                 \
        return info;                                                                    \
    }                                                                                   \
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }         \
                                                                                        \
private:

} // namespace orvik
