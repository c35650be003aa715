#pragma once

// Makes Ctrl-C and SIGTERM end the running event loop (QCoreApplication::quit) instead of
// killing the process, so that the program shuts down normally.
void quitOnTerminationSignals();
