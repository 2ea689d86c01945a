#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QObject>

namespace orvik {

// The image lists shared by the windows and two colours. One instance lives
// from program start to program end, reached through ResDataModule.
class TResDataModule : public QObject {
    Q_OBJECT
public:
    explicit TResDataModule(QObject* owner = nullptr);
    ~TResDataModule() override;

    QList<QIcon> ilCommon;
    QList<QIcon> liGridButtons;
    QList<QIcon> ilGridColumnsChecking;
    QList<QIcon> ImageList1;
    QList<QIcon> ilLargeProgramIcons;

    // the background of filtered lists
    QColor FilterColor() const { return QColor(0xf5, 0xce, 0xb6); }
    // the background of the tree of pupils who left
    QColor AbgaengerBaumColor() const { return QColor(0xff, 0xf3, 0xb6); }
};

// the instance while one exists
extern TResDataModule* ResDataModule;

} // namespace orvik
