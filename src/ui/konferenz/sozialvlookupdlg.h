#pragma once

#include "ui/konferenz/verhaltenlookupdlg.h"

namespace orvik {

class TDM;

// "Eintrag für Sozialverhalten auswählen": the picker of the social-behaviour texts.
class TSozialVLookupDlg : public TVerhaltenLookupDlg {
    Q_OBJECT
public:
    explicit TSozialVLookupDlg(TDM& dm, QWidget* parent = nullptr);
};

} // namespace orvik
