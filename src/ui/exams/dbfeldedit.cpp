/*
 * Keeps a line edit and one dataset field in step: a change of the data refreshes the text, and
 * each edit by the user is written to the field at once.
 */
#include "ui/exams/dbfeldedit.h"

#include "platform/ui/errorbox.h"
#include "platform/ui/fieldbinding.h"
#include "platform/util/exception.h"

namespace orvik {

TDBFeldEdit::TDBFeldEdit(FieldBinding* field, QWidget* parent) : QLineEdit(parent), m_field(field)
{
    field->setParent(this);
    connect(field, &FieldBinding::dataChanged, this, [this] {
        if (!m_geaendert)
            zeige();
    });
    connect(field, &FieldBinding::updateDataRequested, this, &TDBFeldEdit::schreibe);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (Grossbuchstaben && t != t.toUpper()) {
            // setText moves the cursor to the end, so its position is put back; it does not emit
            // textEdited, so this slot does not re-enter.
            const int pos = cursorPosition();
            setText(t.toUpper());
            setCursorPosition(pos);
        }
        m_geaendert = true;
        schreibe();
    });
    zeige();
}

void TDBFeldEdit::zeige() { setText(m_field && m_field->hasField() ? m_field->displayText() : QString()); }

void TDBFeldEdit::schreibe()
{
    if (!m_geaendert || !m_field || !m_field->hasField())
        return;
    // Cleared before the write, so that a dataChanged raised by it may refresh the text.
    m_geaendert = false;
    try {
        if (m_field->edit())
            m_field->setValue(text().isEmpty() ? QVariant() : QVariant(text()));
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
