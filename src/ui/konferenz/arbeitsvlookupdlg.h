#pragma once

#include "ui/konferenz/verhaltenlookupdlg.h"

namespace orvik {

class TDM;

// "Eintrag für Arbeitsverhalten auswählen": the picker of the work-behaviour texts.
class TArbeitsVLookupDlg : public TVerhaltenLookupDlg {
    Q_OBJECT
public:
    explicit TArbeitsVLookupDlg(TDM& dm, QWidget* parent = nullptr);
};

} // namespace orvik
