#pragma once

// Marks an error that the outside world causes and a screen expects: the service refused a
// call, or gave no answer. A state holder shows it; it is no fault of the program, so it is not
// reported as one. Error classes take it as a second base.
class ExpectedFailure
{
public:
    virtual ~ExpectedFailure() = default;
};
