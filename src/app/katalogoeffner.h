#pragma once

namespace orvik {

// The openers of the catalogue windows, the subject catalogue and the
// take-over of repeating pupils.
void RegistriereKatalogOeffner();

} // namespace orvik
