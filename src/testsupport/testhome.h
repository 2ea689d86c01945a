#pragma once

#include <string>

namespace orvik::testing {

// Every test process gets a home and XDG folders of its own, made before
// main() and removed at its end, so that no test reads or writes the settings
// of the user who runs the tests. Linked into every test program.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    // The folder made for this process (empty when it could not be made).
    static const std::string& path();

private:
    std::string m_dir;
    long m_owner = 0;
};

} // namespace orvik::testing
