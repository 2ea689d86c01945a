#include "platform/ui/formbase.h"
#include "ui/main/dialogparent.h"
#include "ui/main/simpleloadscreen.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// A box opened from code that does not know its window never takes a
// window that may vanish while the box is open.
TEST(DialogParent, NeverTheSplashOrAWindowThatFreesItself)
{
    QPointer<TSimpleLoadScreen> splash = new TSimpleLoadScreen;
    splash->Run(QStringLiteral("9.1"));
    splash->activateWindow();
    EXPECT_TRUE(TDialogParent::MayVanish(splash));
    EXPECT_EQ(TDialogParent::Get(), nullptr);

    QMainWindow main;
    TFormBase::SetApplicationMainForm(&main);
    EXPECT_EQ(TDialogParent::Get(), nullptr); // not shown yet
    main.show();
    EXPECT_EQ(TDialogParent::Get(), &main);

    QWidget selbstFreigebend;
    selbstFreigebend.setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_TRUE(TDialogParent::MayVanish(&selbstFreigebend));
    selbstFreigebend.setAttribute(Qt::WA_DeleteOnClose, false);

    // inside a running modal dialog: that dialog; the splash closing
    // meanwhile frees nothing of the box
    QDialog modal(&main);
    QWidget* gefunden = nullptr;
    QTimer::singleShot(0, [&] {
        gefunden = TDialogParent::Get();
        QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("Hinweis"), QMessageBox::Ok,
                        TDialogParent::Get());
        QTimer::singleShot(0, [&] {
            if (splash)
                splash->close(); // frees the splash while the box is open
            box.accept();
        });
        box.exec();
        modal.accept();
    });
    modal.exec();
    EXPECT_EQ(gefunden, &modal);
    QApplication::processEvents();
    EXPECT_TRUE(splash.isNull());
    TFormBase::SetApplicationMainForm(nullptr);
}

} // namespace
