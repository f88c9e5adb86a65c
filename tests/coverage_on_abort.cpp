// Linked into the tests of a coverage build. gcov writes a process's counts
// when it exits normally; a process that stops in abort(), as the child of a
// death test does, would lose them. This writes them first, then aborts.

#include <csignal>

// From libgcov, which --coverage links; the name is libgcov's own.
extern "C" void __gcov_dump();  // NOLINT(bugprone-reserved-identifier)

namespace {

void dumpCoverageAndAbort(int signal)
{
    __gcov_dump();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

const auto previousHandler = std::signal(SIGABRT, dumpCoverageAndAbort);

}  // namespace
