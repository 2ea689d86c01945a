/*
 * Shows a modal question or notice and reduces the outcome to mrOk or mrCancel. The two static
 * entry points each build a form on the stack, adapt it and pass it to run(), which fills in title
 * and text, centres the window, sets the focus and executes it. Whether btnCancel was hidden
 * before run() decides which button gets the focus.
 */
#include "platform/ui/zusatzwarnungform.h"

#include "platform/ui/modalresult.h"
#include "platform/ui/resourcepictures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvik {

namespace {

// centred on the program's main window, else on the screen
void centreOnMainWindow(QWidget* w)
{
    // The size must be final before the move below, so the caller sets the text first.
    w->adjustSize();
    QRect area;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) && top->isVisible()) {
            area = top->frameGeometry();
            break;
        }
    }
    if (area.isNull() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    // An area of 1000 x 800 at 0,0 has its centre at 499,399; a form of 400 x 200 has its own at
    // 199,99, so it moves to 300,300.
    w->move(area.center() - w->rect().center());
}

} // namespace

TZusatzWarnungForm::TZusatzWarnungForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblBild = new QLabel(this);
    lblBild->setPixmap(ResourcePicture(QStringLiteral("WARNUNG")));
    lblBild->setAlignment(Qt::AlignTop);

    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    lblText->setMinimumWidth(300);

    lblFrage = new QLabel(QStringLiteral("Wollen Sie das wirklich?"), this);
    lblFrage->setObjectName(QStringLiteral("lblFrage"));
    QFont bold = lblFrage->font();
    bold.setBold(true);
    lblFrage->setFont(bold);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // With auto-default on, Enter would press this button whenever it has the focus; without it,
    // Enter stays with btnCancel.
    btnOk->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblText);
    texts->addSpacing(8);
    texts->addWidget(lblFrage);
    auto* top = new QHBoxLayout;
    top->addWidget(lblBild);
    top->addSpacing(8);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    btnCancel->setFocus();
}

// QDialog leads Escape and the window's close button here, so both end with the same result as
// btnCancel.
void TZusatzWarnungForm::reject()
{
    done(mrCancel);
}

int TZusatzWarnungForm::run(TZusatzWarnungForm& form, const QString& caption, const QString& text)
{
    form.setWindowTitle(caption);
    form.lblText->setText(text);
    centreOnMainWindow(&form);
    // The form is not shown yet, so isVisible() would be false for either button; isVisibleTo()
    // tells whether btnCancel was hidden explicitly.
    if (form.btnCancel->isVisibleTo(&form))
        form.btnCancel->setFocus();
    else
        form.btnOk->setFocus();
    const int result = form.exec();
    return result == mrOk ? mrOk : mrCancel;
}

int TZusatzWarnungForm::ZeigeZusatzWarnung(const QString& caption, const QString& text, QWidget* parent)
{
    TZusatzWarnungForm form(parent);
    // A top-most parent would otherwise cover the form. The flag is set before exec(), since
    // changing window flags hides a window already shown.
    if (parent && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        form.setWindowFlag(Qt::WindowStaysOnTopHint);
    return run(form, caption, text);
}

int TZusatzWarnungForm::ZeigeZusatzInfo(const QString& caption, const QString& text, const QString& question)
{
    TZusatzWarnungForm form;
    form.btnCancel->hide();
    // Enter has to press btnOk here. Escape still goes through reject(), so this form can return
    // mrCancel too.
    form.btnCancel->setDefault(false);
    form.btnOk->setDefault(true);
    form.lblFrage->setText(question);
    return run(form, caption, text);
}

} // namespace orvik
