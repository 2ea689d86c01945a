#pragma once

#include "data/datensicherungdm.h"

#include <memory>

class QWidget;

namespace orvik {

class TProgressForm;

// The backup module's choice, password and file dialogs, questions and
// progress window over the program's windows.
class TDatensicherungFenster {
public:
    explicit TDatensicherungFenster(QWidget* parent);
    ~TDatensicherungFenster();
    TDatensicherungFenster(const TDatensicherungFenster&) = delete;
    TDatensicherungFenster& operator=(const TDatensicherungFenster&) = delete;

    // Hooks for one module; they live as long as this object.
    TDatensicherungDM::Hooks Hooks();
    // "Bitte warten...", shown while the module works.
    TProgressForm* ProgressForm() const;

private:
    class Fortschritt;
    QWidget* m_parent;
    std::unique_ptr<TProgressForm> m_form;
    std::unique_ptr<Fortschritt> m_fortschritt;
};

} // namespace orvik
