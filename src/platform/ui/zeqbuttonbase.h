#pragma once

#include "platform/ui/modalresult.h"

#include <QPushButton>

class QShortcut;

namespace orvik {

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// A push button with a fixed picture from the program's resources and an
// optional standard kind: caption, modal result, default or cancel role.
class TZeqButtonBase : public QPushButton {
    Q_OBJECT
public:
    // resName: the picture; empty for none
    explicit TZeqButtonBase(const QString& resName, QWidget* parent = nullptr);

    TBitBtnKind KindText() const { return m_kind; }
    void setKindText(TBitBtnKind kind);
    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    // Escape in the button's window clicks it
    bool isCancel() const { return m_cancel != nullptr; }
    void setCancel(bool cancel);
    QString ResName() const { return m_resName; }
    // the caption differs from the standard caption of the kind (only then
    // is it kept in a stored form)
    bool IsCaptionStored() const;

    static QString KindCaption(TBitBtnKind kind);
    static int KindModalResult(TBitBtnKind kind);
    // 14 wide, 14 x (longer / shorter side) high, truncated
    static QSize GlyphSourceSize(const QSize& picture);

protected:
    virtual void Click();

private:
    QString m_resName;
    TBitBtnKind m_kind = bkCustom;
    int m_modalResult = mrNone;
    QShortcut* m_cancel = nullptr;
};

} // namespace orvik
