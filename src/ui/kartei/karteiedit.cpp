/*
 * Moves text between a line edit and a field. A keystroke opens the row for editing and marks the
 * text as changed; schreiben converts and stores it when the edit is left or the binding asks for
 * it. m_geaendert makes schreiben a no-op without typed text, and m_schreibt keeps the field's own
 * change signals from overwriting the text or re-entering the write.
 */
#include "ui/kartei/karteiedit.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/datasetfieldbinding.h"
#include "ui/kartei/karteifehler.h"

#include <QDate>
#include <QDateTime>

namespace orvik {

TKarteiEdit::TKarteiEdit(Dataset* dataset, const QString& field, QWidget* parent)
    : QLineEdit(parent), m_binding(new DatasetFieldBinding(dataset, field, this))
{
    setObjectName(field);
    connect(m_binding, &FieldBinding::dataChanged, this, [this] {
        if (!m_schreibt)
            anzeigen();
    });
    connect(m_binding, &FieldBinding::updateDataRequested, this, &TKarteiEdit::schreiben);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        // starting the edit must not put the stored text back over the typed one
        bool ok = false;
        m_schreibt = true;
        KarteiAusfuehren(this, [&] { ok = m_binding->edit(); });
        m_schreibt = false;
        // The row could not be edited, so the typed character is replaced by the stored text.
        if (!ok) {
            anzeigen();
            return;
        }
        if (m_gross && t != t.toUpper()) {
            // setText moves the cursor to the end, which would disturb typing in the middle of the
            // text. It does not emit textEdited, so this handler is not called again.
            const int pos = cursorPosition();
            setText(t.toUpper());
            setCursorPosition(pos);
        }
        m_geaendert = true;
    });
    connect(this, &QLineEdit::editingFinished, this, &TKarteiEdit::schreiben);
    anzeigen();
}

void TKarteiEdit::setTeil(Teil t)
{
    m_teil = t;
    if (t == NurZeit)
        setInputMask(QStringLiteral("99:99;_"));
    anzeigen();
}

void TKarteiEdit::anzeigen()
{
    const Field* f = m_binding->hasField() ? m_binding->field() : nullptr;
    QString t;
    if (f && m_teil == NurDatum)
        t = m_binding->value().toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    else if (f && m_teil == NurZeit)
        t = m_binding->value().isNull() ? QString() : m_binding->value().toDateTime().time().toString(QStringLiteral("hh:mm"));
    else if (f && f->type() == QMetaType::QDate)
        t = m_binding->value().toDate().toString(QStringLiteral("dd.MM.yyyy"));
    else
        t = m_binding->displayText();
    setText(t);
    setReadOnly(!m_binding->canModify());
    m_geaendert = false;
}

void TKarteiEdit::schreiben()
{
    if (!m_geaendert || m_schreibt || !m_binding->hasField())
        return;
    m_schreibt = true;
    // Resets the flag on every way out, including an exception.
    struct Ende {
        TKarteiEdit* e;
        ~Ende() { e->m_schreibt = false; }
    } ende{this};
    m_geaendert = false;
    QString t = text().trimmed();
    // An empty input mask still yields its colon.
    if (m_teil == NurZeit && t == QLatin1String(":"))
        t.clear();
    QVariant v;
    if (m_teil != Ganz) {
        // The part not shown comes from the stored value: with 05.03.2024 09:30 stored, typing
        // 6.3.2024 gives 06.03.2024 09:30. An empty date leaves v null and so clears the time as
        // well; an empty time becomes 00:00.
        const QDateTime alt = m_binding->value().toDateTime();
        QDate d = alt.date();
        QTime z = alt.time();
        if (m_teil == NurDatum)
            d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
        else
            z = t.isEmpty() ? QTime(0, 0) : QTime::fromString(t, QStringLiteral("hh:mm"));
        if (d.isValid())
            v = QDateTime(d, z.isValid() ? z : QTime(0, 0));
    } else if (!t.isEmpty()) {
        if (m_binding->field()->type() == QMetaType::QDate) {
            const QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
            // Text that is no date is passed on as typed instead of being turned into null.
            v = d.isValid() ? QVariant(d) : QVariant(t);
        } else {
            // Stored untrimmed; only a text of nothing but blanks becomes null.
            v = text();
        }
    }
    KarteiAusfuehren(this, [&] {
        if (m_binding->edit())
            m_binding->setValue(v);
    });
}

} // namespace orvik
