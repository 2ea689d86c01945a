#pragma once

namespace orvik {

// How the groups of a division are organised.
enum TKlassenverbandArt : int { kvaSEK1, kvaSEK2Klassenverband, kvaSEK2, kvaUnbekannt, kvaEgal };

} // namespace orvik
