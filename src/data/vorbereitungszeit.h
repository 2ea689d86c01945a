#pragma once

#include <QString>

namespace orvik {

class TDM;
class TFehlerSammler;

// Sets the preparation time of the oral exams in every exam-subject row
// (`pkurse`) of the open year group, in one unit of work. A row the server
// refuses becomes a row of the error list and the others go on; any other
// failure undoes the whole run. Afterwards the year-group module's datasets
// over `pkurse` show the new values.
class TVorbereitungszeit {
public:
    static const char* const Operation;

    explicit TVorbereitungszeit(TDM& dm, TFehlerSammler* fehler = nullptr)
        : m_dm(dm), m_fehler(fehler) {}

    // The number of rows changed; nothing happens while no year group is open.
    int Abgleichen(int minuten);

    // The minutes typed in an edit; throws the conversion error when the
    // text is not a whole number.
    static int Minuten(const QString& text);

private:
    void datasetsAktualisieren();

    TDM& m_dm;
    TFehlerSammler* m_fehler;
};

} // namespace orvik
