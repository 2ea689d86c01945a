/*
 * Builds push buttons with a resource picture and an optional kind. The constructor loads the icon
 * and routes the clicked signal to the virtual Click(). setKindText() turns a kind into caption,
 * modal result and default or cancel role, and Click() later ends a modal dialog with that result.
 * Escape runs through a shortcut that calls click(), so it takes the same path as the mouse.
 */
#include "platform/ui/zeqbuttonbase.h"

#include "platform/ui/resourcepictures.h"

#include <QDialog>
#include <QShortcut>

namespace orvik {

TZeqButtonBase::TZeqButtonBase(const QString& resName, QWidget* parent) : QPushButton(parent), m_resName(resName)
{
    if (!resName.isEmpty()) {
        const QPixmap picture = ResourcePicture(resName);
        if (!picture.isNull()) {
            setIcon(QIcon(picture));
            setIconSize(GlyphSourceSize(picture.size()));
        }
    }
    // The lambda calls Click() only when the button is clicked, so a subclass's override runs
    // although the base constructor connects it.
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

QSize TZeqButtonBase::GlyphSourceSize(const QSize& picture)
{
    const int longer = qMax(picture.width(), picture.height());
    const int shorter = qMin(picture.width(), picture.height());
    // An empty side would mean a division by zero below.
    if (shorter <= 0)
        return {14, 14};
    // A 512 x 448 picture gives 14.0 * 512 / 448 = 16, so 14 x 16; a 448 x 512 one gives the same.
    return {14, int(14.0 * longer / shorter)};
}

QString TZeqButtonBase::KindCaption(TBitBtnKind kind)
{
    switch (kind) {
    case bkCustom:
        return {};
    case bkOK:
        return QStringLiteral("OK");
    case bkCancel:
        return QStringLiteral("Abbrechen");
    case bkHelp:
        return QStringLiteral("Hilfe");
    case bkYes:
        return QStringLiteral("Ja");
    case bkNo:
        return QStringLiteral("Nein");
    case bkClose:
        return QStringLiteral("Schließen");
    case bkAbort:
        return QStringLiteral("Abbrechen");
    case bkRetry:
        return QStringLiteral("Wiederholen");
    case bkIgnore:
        return QStringLiteral("Ignorieren");
    case bkAll:
        return QStringLiteral("Alle");
    }
    return {};
}

int TZeqButtonBase::KindModalResult(TBitBtnKind kind)
{
    // Indexed by the enum value, so the order must follow TBitBtnKind. Help and close map to
    // mrNone, with which Click() ends no dialog.
    static const int results[] = {mrNone, mrOk, mrCancel, mrNone, mrYes, mrNo, mrNone, mrAbort, mrRetry, mrIgnore, mrAll};
    return results[kind];
}

void TZeqButtonBase::setKindText(TBitBtnKind kind)
{
    // Setting the same kind again keeps a caption that was changed since.
    if (kind == m_kind)
        return;
    if (kind != bkCustom) {
        if (kind == bkOK || kind == bkYes)
            setDefault(true);
        if (kind == bkCancel || kind == bkNo)
            setCancel(true);
        setText(KindCaption(kind));
        m_modalResult = KindModalResult(kind);
    }
    m_kind = kind;
    update();
}

void TZeqButtonBase::setCancel(bool cancel)
{
    if (cancel == isCancel())
        return;
    if (cancel) {
        m_cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        m_cancel->setContext(Qt::WindowShortcut);
        connect(m_cancel, &QShortcut::activated, this, [this] {
            if (isVisible() && isEnabled())
                click();
        });
    } else {
        delete m_cancel;
        m_cancel = nullptr;
    }
}

bool TZeqButtonBase::IsCaptionStored() const
{
    return m_kind == bkCustom || text() != KindCaption(m_kind);
}

void TZeqButtonBase::Click()
{
    // a modal window ends with the button's result
    if (m_modalResult == mrNone)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && dialog->isModal())
        dialog->done(m_modalResult);
}

} // namespace orvik
