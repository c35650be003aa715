#pragma once

// Gives the program's diagnostics a console: the console of the parent process when there is
// one, else a new console when a debugger is attached; otherwise none.
void AttachOrOpenConsole();

// Opens a new console and points standard output and standard error at it.
void OpenDebugConsole();
