#pragma once

#include <vector>

namespace orvik::test {

struct TaskTable {
    const char* task;
    std::vector<const char*> classes;
};

// Every task of the model with its visitor classes in registration order.
const std::vector<TaskTable>& RegistrationTables();

} // namespace orvik::test
