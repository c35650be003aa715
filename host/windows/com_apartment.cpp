#include "windows/com_apartment.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <objbase.h>

// A failed initialisation is not fatal: the program runs on without its own apartment, and only
// a successful call is balanced by CoUninitialize.
ComApartment::ComApartment()
    : m_initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{
}

ComApartment::~ComApartment()
{
    if (m_initialized)
        CoUninitialize();
}
