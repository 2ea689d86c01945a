#pragma once

#include <QLineEdit>
#include <QPointer>

namespace orvik {

class FieldBinding;

// An edit of one field: shows the field of the current row and writes what
// is typed into it (the dataset goes into edit state).
class TDBFeldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBFeldEdit(FieldBinding* field, QWidget* parent = nullptr);
    // typed text in upper case
    bool Grossbuchstaben = false;

private:
    void zeige();
    void schreibe();
    QPointer<FieldBinding> m_field;
    bool m_geaendert = false;
};

} // namespace orvik
