/*
 * Tests the modal questions of TProgramDMContext by clicking their buttons from a timer. The timer
 * is started before the question is asked and fires in the event loop that the open box runs, so
 * the blocked call returns with the answer for the clicked button.
 */
#include "app/programdmcontext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Clicks the button with that caption in the next modal box once it is up.
void clickInNextBox(const QString& caption, QString* text = nullptr)
{
    // On the heap because this function returns before the box exists; the timer removes itself
    // once it has found one. The text pointer must stay valid until then.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, caption, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        // Deferred, since the timer is still emitting the signal that runs this lambda.
        poll->deleteLater();
        if (text)
            *text = box->windowTitle() + u'|' + box->text() + u'|' + box->informativeText() + u'|'
                    + box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption)
                b->click();
    });
    poll->start(10);
}

TEST(ProgramDMContext, TheDeleteWindowOffersThreeWaysCancelFirst)
{
    TProgramDMContext ctx;
    struct Case {
        const char* button;
        int result;
    };
    for (const Case& c : {Case{TProgramDMContext::LoeschenEndgueltig, 0}, Case{TProgramDMContext::LoeschenAblage, 1},
                          Case{TProgramDMContext::LoeschenAbbrechen, 2}}) {
        QString seen;
        clickInNextBox(QString::fromUtf8(c.button), &seen);
        EXPECT_EQ(ctx.FrageSchuelerLoeschen(), c.result) << c.button;
        // Title, text, informative text and default button, joined by '|'. The last part stays the
        // cancel caption whichever button is clicked.
        EXPECT_EQ(seen, QStringLiteral("Schüler löschen|Vorsicht: Sie sind im Begriff, den\r\nvollständigen "
                                       "Schüler-Datensatz zu entfernen.|Wie wollen Sie fortfahren?|"
                                       "Operation abbrechen -> Keine Änderung"));
    }
}

TEST(ProgramDMContext, OnlyYesAddsARecord)
{
    TProgramDMContext ctx;
    for (auto [button, expected] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false},
                                    std::pair{QMessageBox::Cancel, false}}) {
        auto* poll = new QTimer;
        QString text;
        QObject::connect(poll, &QTimer::timeout, [poll, button, &text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->stop();
            poll->deleteLater();
            text = box->text();
            // Picks the button by its standard role, so the caption's language does not matter.
            box->button(button)->click();
        });
        poll->start(10);
        EXPECT_EQ(ctx.FrageNeuerDatensatz(), expected);
        EXPECT_EQ(text, QStringLiteral("Wollen Sie einen neuen Datensatz anfügen?"));
    }
}

} // namespace
