#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvik {

class Dataset;

// The pupil's sport exam on the exam-subject tab: the practical part, the
// attest and a total grade given directly.
class TSportPanel : public QGroupBox {
    Q_OBJECT
public:
    TSportPanel(Dataset* schueler, QWidget* parent = nullptr);

    QLabel* SportFach = nullptr;
    QLineEdit* SportPraktisch = nullptr;
    QCheckBox* SportAttest = nullptr;
    QLineEdit* SportGesamt = nullptr;
    QLabel* Warnung = nullptr;

    // The warning while `SportGesamt` is set.
    void warnungZeigen();
    void setSportFach(const QString& fach);

private:
    Dataset* m_schueler;
};

} // namespace orvik
