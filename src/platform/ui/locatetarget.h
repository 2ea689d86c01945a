#pragma once

#include <QObject>
#include <QString>

namespace orvik {

// A dataset as a search edit sees it; the dataset layer supplies an adapter.
class LocateTarget : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isOpen() const = 0;
    // moves to the first row whose fields (";"-separated) begin with text;
    // may throw
    virtual bool locatePartial(const QString& fields, const QString& text, bool caseSensitive) = 0;
};

} // namespace orvik
