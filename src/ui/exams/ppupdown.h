#pragma once

#include <QWidget>

class QLineEdit;

namespace orvik {

// Arrow buttons beside an edit: they step its number within a range, while
// a typed value is taken as it is.
class TPPUpDown : public QWidget {
    Q_OBJECT
public:
    TPPUpDown(QLineEdit* edit, int min, int max, int step, QWidget* parent = nullptr);

    void Schritt(int richtung);
    // The edit's text as an integer; raises the conversion error otherwise.
    static int AlsZahl(const QLineEdit* edit);

private:
    QLineEdit* m_edit;
    int m_min, m_max, m_step;
};

} // namespace orvik
