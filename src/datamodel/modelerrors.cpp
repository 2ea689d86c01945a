/*
 * Supplies the texts of two model errors: a fixed one telling the user that changes are discarded
 * and the view needs refreshing, and one chosen by the thrower.
 */
#include "datamodel/modelerrors.h"

namespace orvik {

EConcurrentDataModification::EConcurrentDataModification()
    : Exception(QStringLiteral(
          "Der von Ihnen bearbeitete Datensatz wurde eben von einer anderen Person verändert. Deshalb können Ihre "
          "Änderungen nicht gespeichert werden und werden verworfen. Bitte aktualisieren Sie Ihre Datenansicht indem "
          "Sie die Taste \"F5\" drücken."))
{
}

EBenutzerKeinSchreibrechtError::EBenutzerKeinSchreibrechtError(const QString& message) : Exception(message) {}

} // namespace orvik
