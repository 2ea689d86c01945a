#pragma once

#include <QColor>
#include <utility>

namespace orvik {

class TInfoDM;

// The user's colours of the exam subjects (text, background); an unset
// colour is invalid and leaves the control's own.
class TPruefungsFarben {
public:
    using Farben = std::pair<QColor, QColor>;
    static Farben SetForUnimportant(TInfoDM* info);
    static Farben SetForLK(TInfoDM* info);
    static Farben SetForP3(TInfoDM* info);
    static Farben SetForP4(TInfoDM* info);
    static Farben SetForP5(TInfoDM* info);
};

} // namespace orvik
