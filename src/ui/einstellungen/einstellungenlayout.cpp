/*
 * Creates the controls, pages, groups and button row from which settings dialogs are put together.
 * The control functions return widgets without a parent; placing them through the group, page and
 * frame functions hands them over to Qt's parent and child ownership. Calls therefore run from the
 * inside out, with the frame last, as it ties everything to the dialog.
 */
#include "ui/einstellungen/einstellungenlayout.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvik {

QLineEdit* TEinstellungenLayout::lineEdit(const QString& name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

QPushButton* TEinstellungenLayout::button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

QCheckBox* TEinstellungenLayout::checkBox(const QString& name, const QString& text)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(name);
    return c;
}

QTabWidget* TEinstellungenLayout::pageControl()
{
    auto* t = new QTabWidget;
    t->setObjectName(QStringLiteral("PageControl"));
    return t;
}

QWidget* TEinstellungenLayout::seite(const QString& name, std::initializer_list<Teil> teile)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* l = new QVBoxLayout(w);
    for (const Teil& t : teile) {
        // Exactly one of the two pointers is normally set, depending on which constructor made the
        // part. A part with neither is skipped.
        if (t.widget)
            l->addWidget(t.widget);
        else if (t.layout)
            l->addLayout(t.layout);
    }
    // Takes up the spare height, so the parts stay together at the top.
    l->addStretch();
    return w;
}

QGroupBox* TEinstellungenLayout::gruppe(const QString& caption, std::initializer_list<QWidget*> widgets,
                                        bool nebeneinander)
{
    auto* g = new QGroupBox(caption);
    // Both branches of the conditional need a common type, hence the cast to QBoxLayout.
    QBoxLayout* l = nebeneinander ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
    for (QWidget* w : widgets)
        l->addWidget(w);
    return g;
}

// The row has no parent widget yet. Its widgets get one when the row is added to a page's layout.
QHBoxLayout* TEinstellungenLayout::zeile(std::initializer_list<QWidget*> widgets)
{
    auto* l = new QHBoxLayout;
    for (QWidget* w : widgets)
        l->addWidget(w);
    return l;
}

// OK is not connected here, because the dialog has to check and store before it may accept.
void TEinstellungenLayout::rahmen(QDialog* dlg, QTabWidget* pages, QPushButton* ok, QPushButton* cancel,
                                  QPushButton* links)
{
    auto* buttons = new QHBoxLayout;
    if (links)
        buttons->addWidget(links);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Installing this layout on the dialog makes the pages and buttons its children.
    auto* l = new QVBoxLayout(dlg);
    l->addWidget(pages);
    l->addLayout(buttons);
    ok->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
}

} // namespace orvik
