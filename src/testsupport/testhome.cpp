#include "testsupport/testhome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace orvik::testing {

namespace {

const TestHome* g_self = nullptr;

// made before the other static objects of the test program
TestHome g_home __attribute__((init_priority(101)));

} // namespace

TestHome::TestHome()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvik-testhome-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("test home");
        std::abort(); // never fall back to the user's own settings
    }
    m_dir = pattern;
    m_owner = long(::getpid());
    const struct {
        const char* variable;
        const char* sub;
    } folders[] = {{"HOME", ""},
                   {"XDG_CONFIG_HOME", "/.config"},
                   {"XDG_DATA_HOME", "/.local/share"},
                   {"XDG_CACHE_HOME", "/.cache"},
                   {"XDG_STATE_HOME", "/.local/state"},
                   {"XDG_RUNTIME_DIR", "/run"}};
    for (const auto& f : folders) {
        const std::string dir = m_dir + f.sub;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        ::chmod(dir.c_str(), 0700);
        ::setenv(f.variable, dir.c_str(), 1);
    }
    g_self = this;
}

TestHome::~TestHome()
{
    // a forked child leaves the folder to the process that made it
    if (m_dir.empty() || long(::getpid()) != m_owner)
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

const std::string& TestHome::path()
{
    static const std::string none;
    return g_self ? g_self->m_dir : none;
}

} // namespace orvik::testing
