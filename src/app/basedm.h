#pragma once

#include <QObject>

namespace orvik {

// The first data module of the program: empty, it only stands first in the
// order of creation.
class TBaseDM : public QObject {
    Q_OBJECT
public:
    explicit TBaseDM(QObject* parent = nullptr);
    ~TBaseDM() override;
};

TBaseDM* BaseDM();

} // namespace orvik
