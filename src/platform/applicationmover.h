#pragma once

namespace vantrel {

// Stands in for the routine that offers to move the application into the
// system's applications folder. Installed programs on this platform already
// live where the package manager put them, so it only notes that it ran.
class ApplicationMover
{
public:
    static ApplicationMover &shared();

    void moveToApplicationsFolderIfNecessary();
    int timesRun() const;
    // For tests: back to the state of a fresh process.
    void reset();

private:
    int m_timesRun = 0;
};

} // namespace vantrel
