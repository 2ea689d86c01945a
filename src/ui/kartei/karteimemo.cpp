/*
 * Keeps a text edit and one dataset field in step through a binding. Typing marks the memo as
 * changed and starts the edit, but the text reaches the field only in schreiben(), at the
 * binding's request or on loss of focus. While the mark stands, data changes do not replace the
 * typed text.
 */
#include "ui/kartei/karteimemo.h"

#include "platform/ui/datasetfieldbinding.h"
#include "ui/kartei/karteifehler.h"

namespace orvik {

TKarteiMemo::TKarteiMemo(Dataset* dataset, const QString& field, QWidget* parent)
    : QPlainTextEdit(parent), m_binding(new DatasetFieldBinding(dataset, field, this))
{
    setObjectName(field);
    connect(m_binding, &FieldBinding::dataChanged, this, [this] {
        if (!m_geaendert)
            anzeigen();
    });
    connect(m_binding, &FieldBinding::updateDataRequested, this, &TKarteiMemo::schreiben);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_laedt)
            return;
        // set first: starting the edit must not put the stored text back
        m_geaendert = true;
        bool ok = false;
        KarteiAusfuehren(this, [&] { ok = m_binding->edit(); });
        // Without an edit the typed text gives way to the stored one.
        if (!ok)
            anzeigen();
    });
    anzeigen();
}

void TKarteiMemo::anzeigen()
{
    // setPlainText emits textChanged, which must not count as typing here.
    m_laedt = true;
    setPlainText(m_binding->value().toString());
    setReadOnly(!m_binding->canModify());
    m_laedt = false;
    m_geaendert = false;
}

void TKarteiMemo::schreiben()
{
    if (!m_geaendert)
        return;
    m_geaendert = false;
    const QString t = toPlainText();
    KarteiAusfuehren(this, [&] {
        // An emptied memo is stored as null, not as an empty string.
        if (m_binding->edit())
            m_binding->setValue(t.isEmpty() ? QVariant() : QVariant(t));
    });
}

void TKarteiMemo::focusOutEvent(QFocusEvent* e)
{
    schreiben();
    QPlainTextEdit::focusOutEvent(e);
}

} // namespace orvik
