/*
 * Builds a message box, chooses its default button by position, runs it modally and translates the
 * pressed button into a TModalResult. The kButtons table serves both steps: its order defines how
 * buttons are counted, and its pairs give the results.
 */
#include "platform/ui/messagedlgdefaultbutton.h"

#include <QApplication>

#include <QPushButton>

#include <array>
#include <utility>

namespace orvik {

namespace {

// The buttons in the order they are counted, with their results.
constexpr std::array<std::pair<QMessageBox::StandardButton, TModalResult>, 10> kButtons{{
    {QMessageBox::Yes, mrYes},
    {QMessageBox::No, mrNo},
    {QMessageBox::Ok, mrOk},
    {QMessageBox::Cancel, mrCancel},
    {QMessageBox::Abort, mrAbort},
    {QMessageBox::Retry, mrRetry},
    {QMessageBox::Ignore, mrIgnore},
    {QMessageBox::YesToAll, mrYesToAll},
    {QMessageBox::NoToAll, mrNoToAll},
    {QMessageBox::Help, mrNone},
}};

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QString captionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Warnung");
    case mtError: return QStringLiteral("Fehler");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Bestätigen");
    case mtCustom: break;
    }
    return QString();
}

} // namespace

TModalResult MessageDlgDefaultButtonPos(const QString& message, TMsgDlgType type, QMessageBox::StandardButtons buttons,
                                        int defaultIndex, int top, int left, int helpContext, QWidget* parent,
                                        const std::optional<QString>& caption, bool stayOnTop)
{
    // A caption that is given but empty still replaces the type's caption; only nullopt falls back
    // to it.
    QMessageBox box(iconOf(type), caption.value_or(captionOf(type)), message, buttons,
                    parent ? parent : QApplication::activeWindow());
    if (stayOnTop)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setProperty("helpContext", helpContext);
    int count = 0;
    for (const auto& [button, result] : kButtons) {
        // Absent buttons are not counted: with Ok and Cancel, index 2 means Cancel although it is
        // fourth in the table.
        if (!(buttons & button))
            continue;
        // Counting starts at 1, so index 0, a negative one or one beyond the last button matches
        // nothing.
        if (++count == defaultIndex) {
            auto* b = qobject_cast<QPushButton*>(box.button(button));
            box.setDefaultButton(b);
            b->setFocus();
        }
    }
    // Each axis is set separately; a negative value keeps the box's current coordinate on that
    // axis.
    if (left >= 0 || top >= 0)
        box.move(left >= 0 ? left : box.x(), top >= 0 ? top : box.y());
    const int pressed = box.exec();
    // exec() returns Qt's button value, not a TModalResult, so it is looked up again. A button
    // missing from the table also gives mrCancel.
    for (const auto& [button, result] : kButtons)
        if (pressed == button)
            return result;
    return mrCancel; // closed without a button
}

TModalResult MessageDlgDefaultButton(const QString& message, TMsgDlgType type, QMessageBox::StandardButtons buttons,
                                     int defaultIndex, int helpContext, QWidget* parent,
                                     const std::optional<QString>& caption, bool stayOnTop)
{
    // The two -1 values stand for top and left and leave the placement to the box.
    return MessageDlgDefaultButtonPos(message, type, buttons, defaultIndex, -1, -1, helpContext, parent, caption,
                                      stayOnTop);
}

} // namespace orvik
