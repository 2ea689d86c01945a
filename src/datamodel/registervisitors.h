#pragma once

namespace orvik {

// Registers every visitor class of the model under its task; runs once
// per process (a second call raises EVisitorRegistryError).
void RegisterVisitors();

} // namespace orvik
