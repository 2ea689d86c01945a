#pragma once

#include <QString>

namespace orvik {

// State of a model object against its stored row.
enum TPerObjectState : unsigned char {
    posEmpty = 0,   // created, nothing read
    posPK = 1,      // only key and list columns read
    posCreate = 2,  // new, to be inserted
    posUpdate = 3,  // changed, to be updated
    posDelete = 4,  // to be deleted
    posDeleted = 5, // deleted, or never stored and discarded
    posClean = 6,   // as stored
    posLoading = 7  // being filled by a reader
};

QString ObjectStateAsString(TPerObjectState state);

} // namespace orvik
