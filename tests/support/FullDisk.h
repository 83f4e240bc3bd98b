#pragma once

#include <csignal>
#include <sys/resource.h>

// Makes every write past a few bytes fail as on a full disk, for as long as it lives. A file size limit
// stops root's writes too, where a read-only folder would not. The limit and the ignored SIGXFSZ are
// lifted when it goes, also when a failing assertion leaves the test early.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 64)
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_limit;
        small.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Whether the limit is in place.
    bool active() const { return m_active; }

private:
    rlimit m_limit{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};
